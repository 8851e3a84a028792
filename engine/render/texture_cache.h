#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace cr {

/// Images loaded once per file (and per size for SVGs) into textures of one renderer, kept in the
/// AssetCache under this cache: a texture handed out stays valid while it is asked for at least
/// every AssetCache::kKeepFrames frames.
class TextureCache {
 public:
  struct Texture {
    SDL_Texture* native = nullptr;
    int width = 0;
    int height = 0;
  };

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The image in `file`: SVG, or a PNG, JPEG or BMP of at most 1024 pixels on a side (its
  /// header is checked before it is decoded). An SVG is rasterised so that its
  /// longer side is `pixelSize` rounded up to a power of two (16..1024), which keeps it sharp at
  /// the size it is drawn without redrawing it at every zoom step; 0 takes the SVG's own size.
  /// Other images ignore `pixelSize`. Null when the file cannot be read (logged once).
  const Texture* Get(const std::filesystem::path& file, int pixelSize = 0);

  /// The image in `file` for drawing `width` × `height` pixels: an SVG rasterised at that very
  /// size, so it is copied 1:1 (the software renderer's scaled copies cost several times more).
  /// A raster within a pixel of the size serves as it is; a new size is rasterised only a few
  /// times a frame (a smooth zoom would ask for new ones every frame), meanwhile the closest one
  /// made so far serves, or Get's.
  const Texture* GetSized(const std::filesystem::path& file, int width, int height);
  /// Starts a frame: resets GetSized's rasterising budget.
  void BeginFrame();

  /// The rasterised size class an SVG drawn `pixelSize` pixels long is cached under.
  static int SvgRasterSize(int pixelSize);

 private:
  /// The sizes an SVG has been rasterised at for GetSized, the one used last at the back.
  struct SizedImage {
    struct Raster {
      std::pair<int, int> size;
      std::string key;
    };
    std::vector<Raster> rasters;
    long long lastMade = 0;
    /// Get's raster for the size asked last, and its key.
    int fallbackSize = -1;
    std::string fallbackKey;
  };
  /// The image rasterised at `rasterSize` (0: as it is), under `key`.
  const Texture* Get(const std::filesystem::path& file, int rasterSize, const std::string& key);
  std::shared_ptr<Texture> Load(const std::filesystem::path& file, int rasterSize) const;
  std::shared_ptr<Texture> Rasterise(const std::filesystem::path& file, int width, int height) const;
  static std::string RasterKey(const std::filesystem::path& file, std::pair<int, int> size);
  static std::string ImageKey(const std::filesystem::path& file, int rasterSize);

  SDL_Renderer* renderer_;
  std::map<std::string, SizedImage, std::less<>> sized_;
  long long frame_ = 0;
  int rasterisedThisFrame_ = 0;
};

}  // namespace cr
