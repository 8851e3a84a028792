#pragma once
#include <filesystem>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace cr {

class Text;

/// Renders Text labels with SDL2_ttf (HarfBuzz shaping, a run at a time in the order TextRun
/// gives) into textures of one renderer, one per label, made again only when the label's text,
/// font, size or alignment changes. The glyphs are white: the label's colour is applied when the
/// texture is drawn, so colour and alpha changes cost nothing.
class TextRasterizer {
 public:
  struct Texture {
    SDL_Texture* native = nullptr;
    int width = 0;
    int height = 0;
  };

  /// Relative font paths are looked up in `fontsDir`.
  TextRasterizer(SDL_Renderer* renderer, std::filesystem::path fontsDir);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  /// `label` at `pixelSize`-pixel glyphs; null for empty text or a font that cannot be opened
  /// (logged once).
  const Texture* Get(const Text& label, int pixelSize);
  /// Frees the textures of labels that are gone.
  void Prune();

  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
