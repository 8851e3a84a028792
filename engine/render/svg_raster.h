#pragma once
#include <filesystem>

struct SDL_Surface;

namespace cr {

/// Rasterises an SVG file to fit inside `size` × `size` pixels, keeping its aspect (0: at the size
/// the file gives). Files SvgRefusal turns down are not handed to SDL2_image. Null, with SDL's
/// error set, when the file cannot be read or drawn; the caller frees the surface.
SDL_Surface* RasteriseSvg(const std::filesystem::path& file, int size);
/// The same, to fit inside `width` × `height` pixels.
SDL_Surface* RasteriseSvg(const std::filesystem::path& file, int width, int height);

/// Writes `svg` rasterised at `size` × `size` as a PNG; false, with the reason in the debug log,
/// when it cannot.
bool SaveSvgAsPng(const std::filesystem::path& svg, int size, const std::filesystem::path& png);

}  // namespace cr
