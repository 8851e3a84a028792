/*
 * Reads an SVG file whole, has its text checked, and only then lets SDL2_image draw it, for the
 * caller or for saving as a PNG.
 */
#include "engine/render/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/render/svg_check.h"

namespace cr {

SDL_Surface* RasteriseSvg(const std::filesystem::path& file, int size) { return RasteriseSvg(file, size, size); }

SDL_Surface* RasteriseSvg(const std::filesystem::path& file, int width, int height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SDL_SetError("cannot be read");
    return nullptr;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (const std::string refusal = SvgRefusal(text); !refusal.empty()) {
    // The refusal can quote file text, so it goes in as an argument, not as the format.
    SDL_SetError("%s", refusal.c_str());
    return nullptr;
  }
  // The stream reads from `text` without copying it, so `text` must outlive it; an empty file
  // yields null here.
  SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!source) return nullptr;
  // Both bounds given: the SVG is scaled to fit inside, keeping its aspect.
  SDL_Surface* surface = width == 0 ? IMG_LoadSVG_RW(source) : IMG_LoadSizedSVG_RW(source, width, height);
  // The loaders leave the stream open, so it is closed here even when drawing failed.
  SDL_RWclose(source);
  return surface;
}

bool SaveSvgAsPng(const std::filesystem::path& svg, int size, const std::filesystem::path& png) {
  SDL_Surface* surface = RasteriseSvg(svg, size);
  if (!surface) {
    Log::Error(svg.string() + ": " + SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, png.c_str()) == 0;
  if (!saved) Log::Error(png.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace cr
