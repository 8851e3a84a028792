#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
  /// Reads `file`. A missing file gives the defaults silently. A malformed file — a line without
  /// '=', a bad or repeated key — is ignored as a whole, so that a half-applied edit never runs: one
  /// warning "<file>:<line>: <what is wrong>" names the first fault and the defaults apply.
  static Settings Load(const std::filesystem::path& file);

  /// The value given for `key`; nullopt when the file does not set it (the caller's default applies).
  std::optional<std::string> Get(std::string_view key) const;
  /// Sets `key` (letters, digits, '_', '-', '.') to a one-line `value`; written by the next Save.
  void Set(std::string_view key, std::string_view value);
  /// Rewrites the file it was loaded from with every key in order (comments are not kept); false,
  /// and logged, when it cannot be written. A settings object not loaded from a file saves nothing.
  bool Save() const;

  /// The settings of this run; empty, and tied to no file, until SetCurrent gives others.
  static Settings& Current();
  static void SetCurrent(Settings settings);

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace cr
