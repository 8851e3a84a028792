#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// A stretch of one line of text that is shaped in one go: all in one direction.
struct TextRun {
  /// UTF-8 in reading (logical) order; a right-to-left run is shaped right to left.
  std::string text;
  bool rightToLeft = false;
  /// Holds Arabic letters, so it is shaped with the Arabic script's joining forms.
  bool arabic = false;

  /// The line's runs as they appear from left to right, by the Unicode bidirectional algorithm
  /// (libfribidi) with the direction taken from the line's first strong character. Numbers
  /// (ASCII or Arabic-Indic digits) stay left to right inside right-to-left text.
  static std::vector<TextRun> VisualRuns(std::string_view line);

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// The longest start of `text` of at most `maxBytes` bytes that does not cut a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

}  // namespace cr
