/*
 * Keeps the gradient as a texture the size of the picture and adds a copy of it to each frame's
 * list. The texture is rebuilt only when the colours or the size differ from those it was made
 * with.
 */
#include "engine/render/sky_picture.h"

#include <SDL.h>

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/render/draw_list.h"
#include "engine/render/sky_gradient.h"

namespace cr {

SkyPicture::~SkyPicture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void SkyPicture::Draw(const SkyGradient& sky, int width, int height, DrawList& frame) {
  if (sky.colors.empty() || width <= 0 || height <= 0) return;
  if ((!texture_ || sky.colors != colors_ || width != width_ || height != height_) && !Make(sky, width, height)) return;
  frame.AddCopy(texture_, {0, 0, width, height}, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

bool SkyPicture::Make(const SkyGradient& sky, int width, int height) {
  if (texture_) SDL_DestroyTexture(texture_);
  // Cleared at once, so a failure below leaves no pointer to a destroyed texture and the next Draw
  // tries again.
  texture_ = nullptr;
  SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format_);
  if (!rows) return false;
  // The row's own colour, at its centre: the smoothest blend whole pixels can show.
  const auto byte = [](float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f)); };
  for (int y = 0; y < height; ++y) {
    // With 4 rows the centres lie at 0.125, 0.375, 0.625 and 0.875.
    const Color c = sky.ColorAt((static_cast<float>(y) + 0.5f) / static_cast<float>(height));
    const SDL_Rect row{0, y, width, 1};
    SDL_FillRect(rows, &row, SDL_MapRGB(rows->format, byte(c.r), byte(c.g), byte(c.b)));
  }
  texture_ = SDL_CreateTextureFromSurface(renderer_, rows);
  // The texture holds its own copy of the pixels.
  SDL_FreeSurface(rows);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  DrawList::Stamp(texture_);
  colors_ = sky.colors;
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace cr
