#pragma once
#include <optional>
#include <string_view>

namespace cr {

/// What a raster image file's header says, read before any decoder sees the file: its format (as
/// SDL2_image names it) and its size in pixels.
struct RasterHeader {
  const char* format;  // "PNG", "JPG" or "BMP"
  long long width;
  long long height;
};

/// The header of a PNG, JPEG or BMP file held in `bytes`; none for any other format or a header
/// that is cut short or states no size.
std::optional<RasterHeader> ReadRasterHeader(std::string_view bytes);

}  // namespace cr
