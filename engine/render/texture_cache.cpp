#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/core/asset_cache.h"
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
// that keeps changing size, pulsing or zoomed, is drawn scaled meanwhile); rasters kept per image.
constexpr int kRastersPerFrame = 1;
// Drawn 1:1, a raster is cut to the picture before the software renderer sees it, so it may be
// bigger than Get's (a backdrop wider than the window).
constexpr int kMaxSizedSvg = 2048;
constexpr long long kRemakeAfterFrames = 30;
constexpr std::size_t kRastersPerImage = 4;

namespace {

/// A texture the cache owns: destroyed with its last holder.
std::shared_ptr<TextureCache::Texture> Owned(SDL_Texture* native, int width, int height) {
  return std::shared_ptr<TextureCache::Texture>(new TextureCache::Texture{native, width, height},
                                                [](TextureCache::Texture* texture) {
                                                  SDL_DestroyTexture(texture->native);
                                                  delete texture;
                                                });
}

/// Vertex alpha fades sprites, so even images without an alpha channel blend.
void PrepareForDrawing(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  DrawList::Stamp(texture);
}

}  // namespace

TextureCache::~TextureCache() { AssetCache::Shared().Forget(this); }

void TextureCache::BeginFrame() {
  ++frame_;
  rasterisedThisFrame_ = 0;
}

std::string TextureCache::RasterKey(const std::filesystem::path& file, std::pair<int, int> size) {
  return "raster:" + file.string() + "@" + std::to_string(size.first) + "x" + std::to_string(size.second);
}

std::string TextureCache::ImageKey(const std::filesystem::path& file, int rasterSize) {
  return "image:" + file.string() + "@" + std::to_string(rasterSize);
}

const TextureCache::Texture* TextureCache::GetSized(const std::filesystem::path& file, int width, int height) {
  const int longest = std::max(width, height);
  if (width <= 0 || height <= 0 || longest > kMaxSizedSvg) return Get(file, longest);
  // An image asked for before is an SVG; its keys are kept, not made again on every call.
  auto found = sized_.find(file.native());
  if (found == sized_.end()) {
    if (!IsSvg(file)) return Get(file, longest);
    found = sized_.try_emplace(file.native()).first;
  }
  SizedImage& image = found->second;
  if (const int fallbackSize = SvgRasterSize(longest); fallbackSize != image.fallbackSize) {
    image.fallbackSize = fallbackSize;
    image.fallbackKey = ImageKey(file, fallbackSize);
  }
  // Also checks the file once and reports a bad one.
  const Texture* fallback = Get(file, image.fallbackSize, image.fallbackKey);
  if (!fallback) return nullptr;
  AssetCache& assets = AssetCache::Shared();
  std::vector<SizedImage::Raster>& rasters = image.rasters;
  std::erase_if(rasters, [&](const SizedImage::Raster& raster) { return !assets.Has(this, raster.key); });
  auto closest = rasters.end();
  int closestOff = 0;
  for (auto it = rasters.begin(); it != rasters.end(); ++it) {
    const int off = std::max(std::abs(it->size.first - width), std::abs(it->size.second - height));
    if (closest == rasters.end() || off < closestOff) {
      closest = it;
      closestOff = off;
    }
  }
  if ((closest == rasters.end() || closestOff > 1) && rasterisedThisFrame_ < kRastersPerFrame &&
      (rasters.empty() || image.lastMade + kRemakeAfterFrames <= frame_)) {
    ++rasterisedThisFrame_;
    image.lastMade = frame_;
    if (std::shared_ptr<Texture> made = Rasterise(file, width, height)) {
      // The one used longest ago makes room.
      if (rasters.size() == kRastersPerImage) {
        assets.Drop(this, rasters.front().key);
        rasters.erase(rasters.begin());
      }
      const std::pair<int, int> size{made->width, made->height};
      std::string key = RasterKey(file, size);
      assets.Drop(this, key);
      assets.Get<Texture>(this, key, [&] { return made; });
      std::erase_if(rasters, [&](const SizedImage::Raster& raster) { return raster.size == size; });
      rasters.push_back({size, std::move(key)});
      closest = rasters.end() - 1;
    }
  }
  if (closest == rasters.end()) return fallback;
  std::rotate(closest, closest + 1, rasters.end());
  return assets.Get<Texture>(this, rasters.back().key, [] { return nullptr; }).get();
}

std::shared_ptr<TextureCache::Texture> TextureCache::Rasterise(const std::filesystem::path& file, int width,
                                                               int height) const {
  SDL_Surface* surface = LoadSurface(file, true, width, height);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int madeWidth = surface->w;
  const int madeHeight = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  PrepareForDrawing(texture);
  return Owned(texture, madeWidth, madeHeight);
}

int TextureCache::SvgRasterSize(int pixelSize) {
  if (pixelSize <= 0) return 0;
  int size = kMinSvgSize;
  while (size < pixelSize && size < kMaxSvgSize) size *= 2;
  return size;
}

const TextureCache::Texture* TextureCache::Get(const std::filesystem::path& file, int pixelSize) {
  const int rasterSize = IsSvg(file) ? SvgRasterSize(pixelSize) : 0;
  return Get(file, rasterSize, ImageKey(file, rasterSize));
}

const TextureCache::Texture* TextureCache::Get(const std::filesystem::path& file, int rasterSize,
                                               const std::string& key) {
  return AssetCache::Shared().Get<Texture>(this, key, [&] { return Load(file, rasterSize); }).get();
}

std::shared_ptr<TextureCache::Texture> TextureCache::Load(const std::filesystem::path& file, int rasterSize) const {
  // Sprite names come from scene data: only regular files inside the assets folder are opened.
  if (const std::string refusal = AssetFileRefusal(CurrentAssetsRoot(), file); !refusal.empty()) {
    Log::Error("cannot load image '" + file.string() + "': " + refusal);
    return nullptr;
  }
  SDL_Surface* surface = LoadSurface(file, IsSvg(file), rasterSize, rasterSize);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  const int width = surface ? surface->w : 0;
  const int height = surface ? surface->h : 0;
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("cannot load image '" + file.string() + "': " + SDL_GetError());
    return nullptr;
  }
  PrepareForDrawing(texture);
  return Owned(texture, width, height);
}

}  // namespace cr
