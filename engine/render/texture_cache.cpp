#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/svg_raster.h"

namespace cr {
namespace {
constexpr int kMinSvgSize = 16;
// SDL 2.26's software renderer reads past bigger textures drawn partly off screen and crashes;
// a sprite seen larger than this is drawn from the capped raster, a little soft.
constexpr int kMaxSvgSize = 1024;

bool IsSvg(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg";
}

SDL_Surface* LoadSurface(const std::filesystem::path& file, bool svg, int rasterSize) {
  return svg ? RasteriseSvg(file, rasterSize) : IMG_Load(file.c_str());
}
}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, texture] : textures_)
    if (texture.native) SDL_DestroyTexture(texture.native);
}

int TextureCache::SvgRasterSize(int pixelSize) {
  if (pixelSize <= 0) return 0;
  int size = kMinSvgSize;
  while (size < pixelSize && size < kMaxSvgSize) size *= 2;
  return size;
}

const TextureCache::Texture* TextureCache::Get(const std::filesystem::path& file, int pixelSize) {
  const int rasterSize = IsSvg(file) ? SvgRasterSize(pixelSize) : 0;
  auto [slot, fresh] = textures_.try_emplace({file.string(), rasterSize});
  Texture& texture = slot->second;
  if (!fresh) return texture.native ? &texture : nullptr;

  // Sprite names come from scene data: only regular files inside the assets folder are opened.
  if (const std::string refusal = AssetFileRefusal(CurrentAssetsRoot(), file); !refusal.empty()) {
    Log::Error("cannot load image '" + file.string() + "': " + refusal);
    return nullptr;
  }
  SDL_Surface* surface = LoadSurface(file, IsSvg(file), rasterSize);
  if (surface) {
    texture.native = SDL_CreateTextureFromSurface(renderer_, surface);
    texture.width = surface->w;
    texture.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!texture.native) {
    Log::Error("cannot load image '" + file.string() + "': " + SDL_GetError());
    return nullptr;
  }
  // Vertex alpha fades sprites, so even images without an alpha channel blend.
  SDL_SetTextureBlendMode(texture.native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.native, SDL_ScaleModeLinear);
  DrawList::Stamp(texture.native);
  return &texture;
}

}  // namespace cr
