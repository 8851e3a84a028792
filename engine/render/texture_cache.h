#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace cr {

/// Images loaded once per file (and per size for SVGs) into textures of one renderer.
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
  /// made so far serves, or Get's. Rasters unused for a while are let go.
  const Texture* GetSized(const std::filesystem::path& file, int width, int height);
  /// Starts a frame: resets GetSized's rasterising budget and lets go of rasters unused too long.
  void BeginFrame();

  /// The rasterised size class an SVG drawn `pixelSize` pixels long is cached under.
  static int SvgRasterSize(int pixelSize);

 private:
  struct Sized {
    Texture texture;
    long long lastUsed = 0;
  };
  SDL_Texture* Rasterise(const std::filesystem::path& file, int width, int height, int& madeWidth, int& madeHeight);

  SDL_Renderer* renderer_;
  // A failed load stays here with a null texture, so it is reported once.
  std::map<std::pair<std::string, int>, Texture> textures_;
  struct SizedImage {
    std::deque<Sized> rasters;  // a deque: handed-out entries stay put
    long long lastMade = 0;
  };
  std::map<std::string, SizedImage, std::less<>> sized_;
  long long frame_ = 0;
  int rasterisedThisFrame_ = 0;
};

}  // namespace cr
