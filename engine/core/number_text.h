#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cr {

/// Decimal text of floating-point numbers that reads the same whatever the C locale says about the
/// separator.
class NumberText {
 public:
  /// The shortest text that reads back as `value` ("0.1" for 0.1f, not the double nearest to it).
  static std::string Shortest(float value);
  /// `value` rounded to `decimals` digits after the point.
  static std::string Fixed(double value, int decimals);
  /// The number at the start of `text`, as std::from_chars reads it (no leading blanks or '+');
  /// nullopt when there is none.
  static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace cr
