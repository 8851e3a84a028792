#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

enum class LogLevel { Info, Warning, Error };

/// The debug log. Lines go to stderr (unless silenced) and to every active capture.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Headless runs and tests turn stderr echo off; captures still see every line.
  static void SetEcho(bool echo);
};

/// At most the first `limit` bytes of `text`, a value quoted in a message, with "..." after a cut
/// (which never splits a UTF-8 sequence): an outside value never floods the log.
std::string Excerpt(std::string_view text, std::size_t limit = 80);

/// Collects log lines while alive; tests use it to check what was written.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  /// True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<Line> lines_;
};

}  // namespace cr
