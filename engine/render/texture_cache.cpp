#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/render/draw_list.h"
#include "engine/render/raster_header.h"
#include "engine/render/svg_raster.h"

namespace cr {
namespace {
constexpr int kMinSvgSize = 16;
// SDL 2.26's software renderer reads past bigger textures drawn partly off screen and crashes;
// a sprite seen larger than this is drawn from the capped raster, a little soft. Raster images
// are held to it as well.
constexpr int kMaxSvgSize = 1024;
// Far more than a raster image of that size takes.
constexpr std::size_t kMaxRasterFileBytes = 16 << 20;

bool IsSvg(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg";
}

// A decoder allocates what the header says (a 1 MB PNG of 16000 x 16000 pixels took 2 GB): the
// size is read first, and only a format whose header tells it is decoded.
SDL_Surface* LoadRaster(const std::filesystem::path& file) {
  std::string why;
  const std::optional<FileHead> bytes = ReadRegularFile(file, kMaxRasterFileBytes, why);
  if (!bytes || bytes->truncated) {
    SDL_SetError("%s", bytes ? "larger than 16 MiB" : why.c_str());
    return nullptr;
  }
  const std::optional<RasterHeader> header = ReadRasterHeader(bytes->text);
  if (!header) {
    SDL_SetError("not a PNG, JPEG or BMP image");
    return nullptr;
  }
  if (header->width > kMaxSvgSize || header->height > kMaxSvgSize) {
    SDL_SetError("%lld x %lld pixels, more than %d on a side", header->width, header->height, kMaxSvgSize);
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes->text.data(), static_cast<int>(bytes->text.size()));
  return source ? IMG_LoadTyped_RW(source, 1, header->format) : nullptr;
}

SDL_Surface* LoadSurface(const std::filesystem::path& file, bool svg, int rasterWidth, int rasterHeight) {
  return svg ? RasteriseSvg(file, rasterWidth, rasterHeight) : LoadRaster(file);
}
}  // namespace

// Exact rasters made per frame at most; frames before the same image is rasterised again (a sprite
// that keeps changing size, pulsing or zoomed, is drawn scaled meanwhile); how long one unused is kept.
constexpr int kRastersPerFrame = 1;
// Drawn 1:1, a raster is cut to the picture before the software renderer sees it, so it may be
// bigger than Get's (a backdrop wider than the window).
constexpr int kMaxSizedSvg = 2048;
constexpr long long kRemakeAfterFrames = 30;
constexpr std::size_t kRastersPerImage = 4;
constexpr long long kKeepSizedFrames = 120;

TextureCache::~TextureCache() {
  for (auto& [key, texture] : textures_)
    if (texture.native) SDL_DestroyTexture(texture.native);
  for (auto& [file, image] : sized_)
    for (const Sized& raster : image.rasters) SDL_DestroyTexture(raster.texture.native);
}

void TextureCache::BeginFrame() {
  ++frame_;
  rasterisedThisFrame_ = 0;
  if (frame_ % kKeepSizedFrames != 0) return;
  for (auto& [file, image] : sized_)
    std::erase_if(image.rasters, [&](const Sized& raster) {
      if (raster.lastUsed + kKeepSizedFrames >= frame_) return false;
      SDL_DestroyTexture(raster.texture.native);
      return true;
    });
}

const TextureCache::Texture* TextureCache::GetSized(const std::filesystem::path& file, int width, int height) {
  const int longest = std::max(width, height);
  if (!IsSvg(file) || width <= 0 || height <= 0 || longest > kMaxSizedSvg) return Get(file, longest);
  const Texture* fallback = Get(file, longest);  // also checks the file once and reports a bad one
  if (!fallback) return nullptr;
  auto [slot, fresh] = sized_.try_emplace(file.native());
  SizedImage& image = slot->second;
  std::deque<Sized>& rasters = image.rasters;
  Sized* closest = nullptr;
  int closestOff = 0;
  for (Sized& raster : rasters) {
    const int off = std::max(std::abs(raster.texture.width - width), std::abs(raster.texture.height - height));
    if (!closest || off < closestOff) {
      closest = &raster;
      closestOff = off;
    }
  }
  if ((!closest || closestOff > 1) && rasterisedThisFrame_ < kRastersPerFrame &&
      (rasters.empty() || image.lastMade + kRemakeAfterFrames <= frame_)) {
    ++rasterisedThisFrame_;
    image.lastMade = frame_;
    Sized made;
    made.texture.native = Rasterise(file, width, height, made.texture.width, made.texture.height);
    if (made.texture.native) {
      if (rasters.size() == kRastersPerImage) {
        // The one used longest ago makes room (a deque keeps the others where they are).
        auto oldest = std::min_element(rasters.begin(), rasters.end(),
                                       [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture.native);
        *oldest = made;
        closest = &*oldest;
      } else {
        rasters.push_back(made);
        closest = &rasters.back();
      }
      closestOff = 0;
    }
  }
  if (!closest) return fallback;
  closest->lastUsed = frame_;
  return &closest->texture;
}

SDL_Texture* TextureCache::Rasterise(const std::filesystem::path& file, int width, int height, int& madeWidth,
                                     int& madeHeight) {
  SDL_Surface* surface = LoadSurface(file, true, width, height);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  madeWidth = surface->w;
  madeHeight = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  DrawList::Stamp(texture);
  return texture;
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
  SDL_Surface* surface = LoadSurface(file, IsSvg(file), rasterSize, rasterSize);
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
