#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// Hand-edited settings from a small text file, one `key = value` per line:
///
///     # comment lines start with '#'; blank lines are skipped
///     config_host = https://example.org
///     language = Arabic
///
/// Keys are letters, digits, '_', '-' and '.'; the value is the rest of the line without its
/// surrounding spaces (may be empty; '#' inside a value is part of it). What the player changes in
/// the game (window, volumes, language) is written back at once with Save.
class Settings {
 public:
  /// The longest line read as a setting, in bytes.
  static constexpr std::size_t kMaxLineBytes = 4096;
  /// How much of the file is read.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  /// Reads `file`. A missing file gives the defaults silently. Every good line is taken; a bad
  /// one — without '=', with an empty key, a key of other characters or one set on an earlier
  /// line, longer than kMaxLineBytes — is skipped with a warning "<file>:<line>: <what is wrong>"
  /// that does not show its text (the first 20 bad lines are named, then how many more). Only
  /// regular files are opened, without blocking: anything else gives the defaults with a warning.
  static Settings Load(const std::filesystem::path& file);

  /// The value given for `key`; nullopt when the file does not set it (the caller's default applies).
  std::optional<std::string> Get(std::string_view key) const;
  /// Sets `key` (letters, digits, '_', '-', '.') to a one-line `value`; written by the next Save.
  void Set(std::string_view key, std::string_view value);
  /// Rewrites the file it was loaded from: comments, blank lines and bad lines as they stood, each
  /// key on its line with its value now, new keys at the end. When the file was not read whole
  /// (larger than kMaxFileBytes, or unreadable) the old one is first kept as `<file>.old-<UTC
  /// time>`. False, and logged, when it cannot be written (or is not a regular file). A settings
  /// object not loaded from a file saves nothing.
  bool Save() const;

  /// The settings of this run; empty, and tied to no file, until SetCurrent gives others.
  static Settings& Current();
  static void SetCurrent(Settings settings);

 private:
  /// A line of the file: a key's, or one kept as it stood (`key` empty).
  struct Line {
    std::string key;
    std::string text;
  };

  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  std::vector<Line> lines_;
  /// The file held more than was read: keep a copy of it before the first Save writes over it.
  mutable bool keepOldFile_ = false;
};

}  // namespace cr
