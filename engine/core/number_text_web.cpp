// The browser toolchain's C++ library has no floating-point to_chars or from_chars; its C library's
// locale is always "C", so printf and strtof write and read the point alike everywhere.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/core/number_text.h"

namespace cr {

std::string NumberText::Shortest(float value) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {  // nine significant digits always read back
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

std::string NumberText::Fixed(double value, int decimals) {
  char text[352];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
    return std::nullopt;
  const std::string copy(text);  // strtof needs the end marked
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (end == copy.c_str()) return std::nullopt;
  return value;
}

}  // namespace cr
