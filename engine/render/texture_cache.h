#pragma once
#include <filesystem>
#include <map>
#include <string>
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

  /// The image in `file` (PNG, SVG, anything SDL2_image reads). An SVG is rasterised so that its
  /// longer side is `pixelSize` rounded up to a power of two (16..1024), which keeps it sharp at
  /// the size it is drawn without redrawing it at every zoom step; 0 takes the SVG's own size.
  /// Other images ignore `pixelSize`. Null when the file cannot be read (logged once).
  const Texture* Get(const std::filesystem::path& file, int pixelSize = 0);

  /// The rasterised size class an SVG drawn `pixelSize` pixels long is cached under.
  static int SvgRasterSize(int pixelSize);

 private:
  SDL_Renderer* renderer_;
  // A failed load stays here with a null texture, so it is reported once.
  std::map<std::pair<std::string, int>, Texture> textures_;
};

}  // namespace cr
