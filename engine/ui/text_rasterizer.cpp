/*
 * Keeps one rendered texture per label, keyed by the label's address, and redraws it only when
 * something that shapes the pixels differs from the stored key. Get lays the text out and renders
 * it through TextLayout, then uploads the surface to the renderer. Prune has to be called from
 * time to time, because entries of dead labels otherwise stay until their address is reused.
 */
#include "engine/ui/text_rasterizer.h"

#include <SDL.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace cr {

struct TextRasterizer::Impl {
  struct Key {
    std::string text;
    std::string font;
    bool bold;
    bool wrap;
    int size;
    int minSize;
    // Only the horizontal alignment counts, since the vertical one moves the finished texture
    // without changing its pixels.
    int column;
    // Whole pixels: a box that wanders by a fraction keeps its texture.
    int boxWidth;
    int boxHeight;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    std::weak_ptr<const void> life;
    Key key;
    Texture texture;
  };

  explicit Impl(std::filesystem::path fontsDir) : layout(std::move(fontsDir)) {}
  ~Impl() {
    for (auto& [label, entry] : entries)
      if (entry.texture.native) SDL_DestroyTexture(entry.texture.native);
  }

  SDL_Renderer* renderer = nullptr;
  TextLayout layout;
  std::unordered_map<const Text*, Entry> entries;
};

TextRasterizer::TextRasterizer(SDL_Renderer* renderer, std::filesystem::path fontsDir)
    : impl_(std::make_unique<Impl>(std::move(fontsDir))) {
  impl_->renderer = renderer;
}

TextRasterizer::~TextRasterizer() = default;

const TextRasterizer::Texture* TextRasterizer::Get(const Text& label, const LabelBox& box) {
  // An entry made earlier is left as it is here, so its texture is found again if the label
  // returns unchanged.
  if (!impl_->layout.ready() || label.text.empty() || box.pixelSize <= 0) return nullptr;
  Impl::Key key{label.text,
                label.font,
                label.bold,
                label.wrap,
                box.pixelSize,
                box.minPixelSize,
                static_cast<int>(label.alignment) % 3,
                static_cast<int>(std::lround(box.size.x)),
                static_cast<int>(std::lround(box.size.y))};
  Impl::Entry& entry = impl_->entries[&label];
  // A fresh entry, or one left by a label that was freed at this same address, has no life.
  if (!entry.life.expired() && entry.key == key) return entry.texture.native ? &entry.texture : nullptr;
  if (entry.texture.native) SDL_DestroyTexture(entry.texture.native);
  // Stored before rendering, so a failure is remembered too: the same key then gives null without
  // another attempt.
  entry = {label.Life(), key, {}};

  LabelBox whole = box;
  // Laid out at the rounded size, so the result depends on the key alone: widths 99.8 and 100.2
  // both wrap at 100.
  whole.size = {key.boxWidth, key.boxHeight};
  SDL_Surface* block = impl_->layout.Render(label, impl_->layout.Arrange(label, whole));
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
