#include "engine/ui/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/text_run.h"

namespace cr {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

constexpr std::size_t kMaxTextBytes = 4096;
constexpr int kMaxSide = 4096;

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

/// 0 left, 1 centre, 2 right.
int Column(TextAnchor alignment) { return static_cast<int>(alignment) % 3; }

}  // namespace

struct TextRasterizer::Impl {
  struct Key {
    std::string text;
    std::string font;
    bool bold;
    int size;
    int column;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    std::weak_ptr<const void> life;
    Key key;
    Texture texture;
  };

  SDL_Renderer* renderer;
  std::filesystem::path fontsDir;
  bool started = false;
  std::unordered_map<const Text*, Entry> entries;
  std::map<std::string, TTF_Font*> fonts;  // null: could not be opened (reported once)

  ~Impl() {
    for (auto& [label, entry] : entries)
      if (entry.texture.native) SDL_DestroyTexture(entry.texture.native);
    for (auto& [path, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (started) TTF_Quit();
  }

  std::string FontPath(const Text& label) const {
    if (label.font.empty()) return label.bold ? kDefaultBoldFont : kDefaultFont;
    return (fontsDir / label.font).string();
  }

  TTF_Font* Font(const Text& label, const std::string& path, int size) {
    auto [slot, fresh] = fonts.try_emplace(path, nullptr);
    if (fresh) {
      // A font named by scene data stays inside the fonts folder and is a regular file.
      std::string refusal;
      if (!label.font.empty())
        refusal = IsSafeAssetName(label.font) ? AssetFileRefusal(fontsDir, path) : "outside the fonts folder";
      if (refusal.empty()) slot->second = TTF_OpenFont(path.c_str(), size);
      if (!slot->second) Log::Error("cannot open font '" + path + "': " + (refusal.empty() ? TTF_GetError() : refusal));
    }
    if (slot->second) TTF_SetFontSize(slot->second, size);
    return slot->second;
  }

  /// Lays the label's lines out run by run into one white surface; null when nothing shows. Text
  /// beyond kMaxTextBytes, runs past kMaxSide pixels across and lines past kMaxSide down are left
  /// out: the surface is one allocation, and text may come from the network.
  SDL_Surface* Render(TTF_Font* font, std::string_view whole, int column) {
    const std::string text(Utf8Prefix(whole, kMaxTextBytes));
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int maxLines = std::max(1, (kMaxSide - TTF_FontHeight(font)) / lineSkip + 1);
    struct Piece {
      SDL_Surface* surface;
      int x;
      int line;
    };
    std::vector<Piece> pieces;
    std::vector<int> widths;
    const SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : SplitLines(text)) {
      if (static_cast<int>(widths.size()) == maxLines) break;
      int x = 0;
      for (const TextRun& run : TextRun::VisualRuns(line)) {
        TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, run.arabic ? "Arab" : "Latn");
        const std::string shown = Fitting(font, run.text, kMaxSide - x);
        SDL_Surface* surface = shown.empty() ? nullptr : TTF_RenderUTF8_Blended(font, shown.c_str(), white);
        if (!surface) continue;
        pieces.push_back({surface, x, static_cast<int>(widths.size())});
        x += surface->w;
        if (shown.size() < run.text.size()) break;  // the rest of the line is past the edge
      }
      widths.push_back(x);
    }
    const int width = *std::max_element(widths.begin(), widths.end());
    const int height = (static_cast<int>(widths.size()) - 1) * lineSkip + TTF_FontHeight(font);
    SDL_Surface* block =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    for (const Piece& piece : pieces) {
      if (block) {
        const int spare = width - widths[static_cast<std::size_t>(piece.line)];
        SDL_Rect at{piece.x + spare * column / 2, piece.line * lineSkip, piece.surface->w, piece.surface->h};
        SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(piece.surface, nullptr, block, &at);
      }
      SDL_FreeSurface(piece.surface);
    }
    return block;
  }
};

TextRasterizer::TextRasterizer(SDL_Renderer* renderer, std::filesystem::path fontsDir)
    : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  impl_->fontsDir = std::move(fontsDir);
  impl_->started = TTF_Init() == 0;
  if (!impl_->started) Log::Error(std::string("no text: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() = default;

const TextRasterizer::Texture* TextRasterizer::Get(const Text& label, int pixelSize) {
  if (!impl_->started || label.text.empty() || pixelSize <= 0 || pixelSize > kMaxSide) return nullptr;
  Impl::Key key{label.text, impl_->FontPath(label), label.bold, pixelSize, Column(label.alignment)};
  Impl::Entry& entry = impl_->entries[&label];
  // A fresh entry, or one left by a label that was freed at this same address, has no life.
  if (!entry.life.expired() && entry.key == key) return entry.texture.native ? &entry.texture : nullptr;
  if (entry.texture.native) SDL_DestroyTexture(entry.texture.native);
  entry = {label.Life(), key, {}};

  TTF_Font* font = impl_->Font(label, key.font, pixelSize);
  if (!font) return nullptr;
  // Only other fonts are emboldened: the default has a bold face of its own.
  TTF_SetFontStyle(font, label.bold && !label.font.empty() ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  SDL_Surface* block = impl_->Render(font, label.text, key.column);
  if (!block) return nullptr;
  entry.texture = {SDL_CreateTextureFromSurface(impl_->renderer, block), block->w, block->h};
  SDL_FreeSurface(block);
  if (!entry.texture.native) return nullptr;
  SDL_SetTextureBlendMode(entry.texture.native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.native, SDL_ScaleModeLinear);
  DrawList::Stamp(entry.texture.native);
  return &entry.texture;
}

void TextRasterizer::Prune() {
  std::erase_if(impl_->entries, [](auto& item) {
    if (!item.second.life.expired()) return false;
    if (item.second.texture.native) SDL_DestroyTexture(item.second.texture.native);
    return true;
  });
}

}  // namespace cr
