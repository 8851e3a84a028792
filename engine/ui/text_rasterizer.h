#pragma once
#include <filesystem>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace cr {

class Text;
struct LabelBox;

/// Renders Text labels (laid out by TextLayout) into textures of one renderer, one per label, made
/// again only when the label's text, font, size, alignment or box changes. The glyphs are white:
/// the label's colour is applied when the texture is drawn, so colour and alpha changes cost
/// nothing.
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

  /// `label` laid out for `box`; null for empty text or a font that cannot be opened (logged once).
  const Texture* Get(const Text& label, const LabelBox& box);
  /// Frees the textures of labels that are gone.
  void Prune();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
