#pragma once
#include <string>
#include <string_view>

namespace cr {

/// Why SDL2_image's SVG rasteriser must not be given `svg`, or an empty string when it may. That
/// rasteriser crashes on numbers of extreme size (a gradient at `cx="3.5e38%"`), so every number
/// in the text (outside `#rrggbb` colours) must stay within ±1,000,000.
std::string SvgRefusal(std::string_view svg);

}  // namespace cr
