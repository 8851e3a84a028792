#include "engine/render/svg_check.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace cr {
namespace {
constexpr double kLargestNumber = 1e6;

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#'; }
}  // namespace

std::string SvgRefusal(std::string_view svg) {
  // strtod needs a terminated string; the copy is made once per image file.
  const std::string text(svg);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool starts = std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    if (!starts || (i > 0 && IsWordChar(text[i - 1]))) continue;
    char* end = nullptr;
    const double value = std::strtod(text.c_str() + i, &end);
    if (!(std::abs(value) <= kLargestNumber))
      return "the number " +
             Excerpt(std::string_view(text).substr(i, static_cast<std::size_t>(end - text.c_str()) - i)) +
             " is out of range";
    // Skip the rest of the number, so that its exponent is not read as a number of its own.
    if (end > text.c_str() + i) i = static_cast<std::size_t>(end - text.c_str()) - 1;
  }
  return {};
}

}  // namespace cr
