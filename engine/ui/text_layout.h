#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/types.h"

struct SDL_Surface;

namespace cr {

class CanvasSpace;
class Text;
struct UiRect;

/// Where a label is drawn, in pixels: its glyph size, the smallest it may shrink to, its box.
struct LabelBox {
  int pixelSize = 0;
  int minPixelSize = 0;
  Vec2 size{0, 0};

  /// The label `label` in `rect` (canvas units) of a canvas laid out as `space`.
  static LabelBox Of(const Text& label, const UiRect& rect, const CanvasSpace& space);
};

/// A label's text laid out for its box.
struct TextBlock {
  /// The glyph size chosen: the label's own, or smaller to fit.
  int pixelSize = 0;
  /// In reading order, after wrapping.
  std::vector<std::string> lines;
  int width = 0;
  /// The block's extent: the line spacing between lines, one glyph size for the last.
  int height = 0;
  /// Fits its box at `pixelSize`.
  bool fits = true;
};

/// Shapes and measures text with SDL2_ttf (HarfBuzz shaping, a run at a time in the order TextRun
/// gives). Each run is set in the label's face, or in the fallback face when the first has no
/// glyph for one of its characters (see DefaultFontFaces). A label that wraps breaks its lines
/// at spaces to fit the box's width; one with a smaller minimum size steps down a pixel at a time
/// until the block fits. Text beyond 4096 bytes and lines past 4096 pixels are left out: a
/// surface is one allocation, and text may come from the network.
class TextLayout {
 public:
  /// Relative font paths are looked up in `fontsDir`.
  explicit TextLayout(std::filesystem::path fontsDir);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  /// False when the font library could not start (logged).
  bool ready() const;
  /// `label`'s text for `box`; no lines for empty text or a font that cannot be opened.
  TextBlock Arrange(const Text& label, const LabelBox& box);
  /// The block as white glyphs on a transparent surface (the caller frees it); null when empty.
  SDL_Surface* Render(const Text& label, const TextBlock& block);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
