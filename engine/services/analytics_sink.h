#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/types.h"

namespace cr {

/// Where usage events go. The file sink appends one JSON object per line:
/// `{"name":…,"params":{…},"position":[x,y,z],"time":seconds}`, "position" only when given. Each
/// line is flushed as it is written, so a crash loses no event.
class AnalyticsSink {
 public:
  /// A parameter's value, written as a JSON string or number (a float with the fewest digits that
  /// read back as the same float).
  using Value = std::variant<std::string, std::int64_t, float, double>;
  /// Event parameters, name and value, written in this order.
  using Params = std::vector<std::pair<std::string, Value>>;
  /// Seconds to stamp an event with, usually the game clock.
  using Clock = std::function<double()>;

  /// A log file this big is set aside for a new one.
  static constexpr std::uintmax_t kRotateAt = 1024 * 1024;

  /// Appends to `file` (created, with its folder, when missing). When it cannot be opened a warning
  /// is logged and events are dropped. A line that would take the file past `rotateAt` bytes
  /// (0: never) first renames it to "<file>.1", replacing the one before, and starts a new file,
  /// so the log never takes more than about twice that.
  static std::unique_ptr<AnalyticsSink> ToFile(const std::filesystem::path& file, Clock clock,
                                               std::uintmax_t rotateAt = kRotateAt);
  /// Drops every event.
  static std::unique_ptr<AnalyticsSink> Null();

  /// The process-wide sink; a null sink until SetShared gives another.
  static AnalyticsSink& Current();
  /// Replaces the process-wide sink; null restores a null sink.
  static void SetCurrent(std::unique_ptr<AnalyticsSink> sink);

  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;
  ~AnalyticsSink();

  /// Records one event. A parameter name given twice keeps its last value; text that is not valid
  /// UTF-8 is written with replacement characters.
  void LogEvent(std::string_view name, const Params& params = {}, std::optional<Vec3> position = std::nullopt);

 private:
  struct Impl;
  explicit AnalyticsSink(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
