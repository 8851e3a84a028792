/*
 * Converts between floating-point numbers and text with to_chars and from_chars, which ignore the
 * locale.
 */
#include "engine/core/number_text.h"

#include <charconv>

namespace cr {

std::string NumberText::Shortest(float value) {
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string NumberText::Fixed(double value, int decimals) {
  // A sign, 309 integer digits and the point leave room for 41 decimals.
  char text[352];  // the largest double in full, with its decimals
  return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr};
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
  float value = 0;
  // Text after the number is ignored; a number outside float's range gives nullopt.
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace cr
