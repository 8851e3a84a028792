#include "engine/ui/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/asset_cache.h"
#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/font_finder.h"
#include "engine/ui/text.h"
#include "engine/ui/text_run.h"
#include "engine/ui/ui_rect.h"

namespace cr {
namespace {

constexpr std::size_t kMaxTextBytes = 4096;
constexpr int kMaxSide = 4096;

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
    parts.emplace_back(text.substr(start, end - start));
  parts.emplace_back(text.substr(start));
  return parts;
}

/// One character of UTF-8 text: its code point (U+FFFD for a broken sequence) and its bytes.
struct Character {
  Uint32 point;
  std::size_t bytes;
};

Character Decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return {0xFFFD, 1};
  Uint32 point = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) point = point << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return {point, static_cast<std::size_t>(length)};
}

bool Has(TTF_Font* font, Uint32 point) { return point <= ' ' || TTF_GlyphIsProvided32(font, point); }

bool HasAll(TTF_Font* font, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Character c = Decode(text, at);
    if (!Has(font, c.point)) return false;
    at += c.bytes;
  }
  return true;
}

/// The start of `text` that fits in `width` pixels, cut between characters.
std::string Fitting(TTF_Font* font, const std::string& text, int width) {
  int extent = 0, count = 0;
  if (width <= 0 || TTF_MeasureUTF8(font, text.c_str(), width, &extent, &count) != 0) return {};
  std::size_t end = 0;
  // `count` is in characters: step over that many UTF-8 lead bytes.
  for (int seen = 0; end < text.size(); ++end)
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
  return text.substr(0, end);
}

}  // namespace

LabelBox LabelBox::Of(const Text& label, const UiRect& rect, const CanvasSpace& space) {
  const float perUnit = space.pixelsPerUnit();
  const int size = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * perUnit));
  const int smallest =
      label.minFontSize > 0 ? static_cast<int>(std::lround(static_cast<float>(label.minFontSize) * perUnit)) : size;
  return {size, std::clamp(smallest, 1, std::max(1, size)), space.ToScreen(rect).size()};
}

struct TextLayout::Impl {
  /// The faces one label is set in, at one size.
  struct Faces {
    TTF_Font* main = nullptr;
    TTF_Font* fallback = nullptr;
  };

  std::filesystem::path fontsDir;
  bool started = false;
  // The fonts live in the AssetCache under this layout, which closes them before TTF_Quit.
  ~Impl() {
    AssetCache::Shared().Forget(this);
    if (started) TTF_Quit();
  }

  /// The font in `path` at `size`, opened once; null when it cannot be (reported once).
  TTF_Font* Open(const std::filesystem::path& path, bool fromScene, int size, bool embolden) {
    if (path.empty()) return nullptr;
    TTF_Font* font = AssetCache::Shared()
                         .Get<TTF_Font>(this, "font:" + path.string(), [&] { return Load(path, fromScene, size); })
                         .get();
    if (!font) return nullptr;
    TTF_SetFontSize(font, size);
    TTF_SetFontStyle(font, embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return font;
  }

  std::shared_ptr<TTF_Font> Load(const std::filesystem::path& path, bool fromScene, int size) const {
    // A font named by scene data stays inside the fonts folder and is a regular file.
    std::string refusal;
    if (fromScene) {
      const std::string name = std::filesystem::relative(path, fontsDir).generic_string();
      refusal = IsSafeAssetName(name) ? AssetFileRefusal(fontsDir, path) : "outside the fonts folder";
    }
    TTF_Font* font = refusal.empty() ? TTF_OpenFont(path.c_str(), size) : nullptr;
    if (!font) {
      Log::Error("cannot open font '" + path.string() + "': " + (refusal.empty() ? TTF_GetError() : refusal));
      return nullptr;
    }
    return std::shared_ptr<TTF_Font>(font, TTF_CloseFont);
  }

  Faces FacesFor(const Text& label, int size) {
    const FontFaces& faces = DefaultFontFaces();
    const std::filesystem::path& fallback = label.bold && !faces.fallbackBold.empty() ? faces.fallbackBold : faces.fallback;
    const bool fallbackEmboldened = label.bold && faces.fallbackBold.empty();
    if (!label.font.empty())
      return {Open(fontsDir / label.font, true, size, label.bold), Open(fallback, false, size, fallbackEmboldened)};
    // The default faces have bold cuts of their own; a missing one is emboldened.
    const std::filesystem::path& main = label.bold && !faces.bold.empty() ? faces.bold : faces.regular;
    TTF_Font* fallbackFont = Open(fallback, false, size, fallbackEmboldened);
    TTF_Font* mainFont = Open(main, false, size, label.bold && faces.bold.empty());
    return {mainFont ? mainFont : fallbackFont, fallbackFont};
  }

  /// A piece of a line shaped in one go, in one face.
  struct Stretch {
    std::string text;
    TTF_Font* font;
    bool rightToLeft;
    bool arabic;

    /// Sets the face up to shape this stretch.
    TTF_Font* Ready() const {
      TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(font, arabic ? "Arab" : "Latn");
      return font;
    }
  };

  /// The line's stretches from left to right. A run is set in the main face when that has all its
  /// glyphs, else in the fallback; characters its face lacks are taken from the other one.
  static std::vector<Stretch> Stretches(const Faces& faces, const std::string& line) {
    std::vector<Stretch> stretches;
    for (const TextRun& run : TextRun::VisualRuns(line)) {
      const std::string_view text = run.text;
      TTF_Font* face = faces.main;
      TTF_Font* other = faces.fallback && faces.fallback != faces.main ? faces.fallback : nullptr;
      if (other && !HasAll(faces.main, text)) std::swap(face, other);
      std::vector<Stretch> pieces;  // reading order
      for (std::size_t at = 0; at < text.size();) {
        const Character c = Decode(text, at);
        TTF_Font* font = other && !Has(face, c.point) && Has(other, c.point) ? other : face;
        if (pieces.empty() || pieces.back().font != font) pieces.push_back({{}, font, run.rightToLeft, run.arabic});
        pieces.back().text.append(text.substr(at, c.bytes));
        at += c.bytes;
      }
      if (run.rightToLeft) std::reverse(pieces.begin(), pieces.end());
      stretches.insert(stretches.end(), pieces.begin(), pieces.end());
    }
    return stretches;
  }

  /// Which of the faces a stretch of text is set in.
  struct Used {
    bool main = false;
    bool fallback = false;
  };

  static int LineWidth(const Faces& faces, const std::string& line, Used* used = nullptr) {
    int width = 0;
    for (const Stretch& stretch : Stretches(faces, line)) {
      TTF_Font* font = stretch.Ready();
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, stretch.text.c_str(), &w, &h) == 0) width += w;
      if (used) (font == faces.main ? used->main : used->fallback) = true;
    }
    return std::min(width, kMaxSide);
  }

  /// The line spacing, ascent and descent that hold every face in use.
  struct Metrics {
    int lineSkip = 1;
    int ascent = 0;
    int descent = 0;
  };

  static Metrics MetricsOf(const Faces& faces, Used used) {
    if (!used.main && !used.fallback) used.main = true;
    Metrics metrics;
    for (TTF_Font* font : {used.main ? faces.main : nullptr, used.fallback ? faces.fallback : nullptr}) {
      if (!font) continue;
      metrics.lineSkip = std::max(metrics.lineSkip, TTF_FontLineSkip(font));
      metrics.ascent = std::max(metrics.ascent, TTF_FontAscent(font));
      metrics.descent = std::max(metrics.descent, -TTF_FontDescent(font));
    }
    return metrics;
  }

  /// `paragraph` broken at spaces into lines of at most `width` pixels; a word wider than that
  /// keeps a line of its own.
  static std::vector<std::string> Wrap(const Faces& faces, const std::string& paragraph, float width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : SplitAt(paragraph, ' ')) {
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && static_cast<float>(LineWidth(faces, longer)) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push_back(line);
    return lines;
  }

  TextBlock Lay(const Text& label, std::string_view text, int size, Vec2 box) {
    const Faces faces = FacesFor(label, size);
    if (!faces.main) return {};
    TextBlock block{size, {}, 0, 0, true};
    const int maxLines = std::max(1, kMaxSide / std::max(1, TTF_FontLineSkip(faces.main)));
    Used used;
    for (const std::string& paragraph : SplitAt(text, '\n')) {
      for (std::string& line : label.wrap && box.x > 0 ? Wrap(faces, paragraph, box.x) : std::vector{paragraph}) {
        if (static_cast<int>(block.lines.size()) == maxLines) break;
        block.width = std::max(block.width, LineWidth(faces, line, &used));
        block.lines.push_back(std::move(line));
      }
    }
    block.height = (static_cast<int>(block.lines.size()) - 1) * MetricsOf(faces, used).lineSkip + size;
    // Half a pixel of grace: boxes land on fractions of a pixel.
    block.fits = (box.x <= 0 || static_cast<float>(block.width) <= box.x + 0.5f) &&
                 (box.y <= 0 || static_cast<float>(block.height) <= box.y + 0.5f);
    return block;
  }
};

TextLayout::TextLayout(std::filesystem::path fontsDir) : impl_(std::make_unique<Impl>()) {
  impl_->fontsDir = std::move(fontsDir);
  impl_->started = TTF_Init() == 0;  // counted: each layout quits its own start
  if (!impl_->started) Log::Error(std::string("no text: ") + TTF_GetError());
}

TextLayout::~TextLayout() = default;

bool TextLayout::ready() const { return impl_->started; }

TextBlock TextLayout::Arrange(const Text& label, const LabelBox& box) {
  if (!impl_->started || label.text.empty() || box.pixelSize <= 0 || box.pixelSize > kMaxSide) return {};
  const std::string_view text = Utf8Prefix(label.text, kMaxTextBytes);
  const int smallest = std::clamp(box.minPixelSize, 1, box.pixelSize);
  for (int size = box.pixelSize;; --size) {
    TextBlock block = impl_->Lay(label, text, size, box.size);
    if (block.lines.empty() || block.fits || size <= smallest) return block;
  }
}

SDL_Surface* TextLayout::Render(const Text& label, const TextBlock& block) {
  if (!impl_->started || block.lines.empty()) return nullptr;
  const Impl::Faces faces = impl_->FacesFor(label, block.pixelSize);
  if (!faces.main) return nullptr;
  const int column = static_cast<int>(label.alignment) % 3;  // 0 left, 1 centre, 2 right
  struct Piece {
    SDL_Surface* surface;
    TTF_Font* font;
    int x;
    int line;
  };
  std::vector<Piece> pieces;
  std::vector<int> widths;
  Impl::Used used;
  const SDL_Color white{255, 255, 255, 255};
  for (const std::string& line : block.lines) {
    int x = 0;
    for (const Impl::Stretch& stretch : Impl::Stretches(faces, line)) {
      TTF_Font* font = stretch.Ready();
      const std::string shown = Fitting(font, stretch.text, kMaxSide - x);
      SDL_Surface* surface = shown.empty() ? nullptr : TTF_RenderUTF8_Blended(font, shown.c_str(), white);
      if (!surface) continue;
      (font == faces.main ? used.main : used.fallback) = true;
      pieces.push_back({surface, font, x, static_cast<int>(widths.size())});
      x += surface->w;
      if (shown.size() < stretch.text.size()) break;  // the rest of the line is past the edge
    }
    widths.push_back(x);
  }
  const Impl::Metrics metrics = Impl::MetricsOf(faces, used);
  const int width = *std::max_element(widths.begin(), widths.end());
  const int height = (static_cast<int>(widths.size()) - 1) * metrics.lineSkip + metrics.ascent + metrics.descent;
  SDL_Surface* surface =
      width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  for (const Piece& piece : pieces) {
    if (surface) {
      const int spare = width - widths[static_cast<std::size_t>(piece.line)];
      // Every piece of a line on one baseline, whichever face it is set in.
      SDL_Rect at{piece.x + spare * column / 2,
                  piece.line * metrics.lineSkip + metrics.ascent - TTF_FontAscent(piece.font), piece.surface->w,
                  piece.surface->h};
      SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(piece.surface, nullptr, surface, &at);
    }
    SDL_FreeSurface(piece.surface);
  }
  return surface;
}

}  // namespace cr
