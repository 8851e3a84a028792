// Untrusted text (a message of the day) rasterised into a label's texture. The first byte picks the
// glyph size, weight and alignment; the rest is the text.
#include <SDL.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_rasterizer.h"
#include "fuzz_support.h"

namespace {

struct Target {
  Target() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    label = &cr::GameObject::Create("Label").AddComponent<cr::Text>();
  }
  cr::Runtime runtime{cr::RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  cr::Text* label = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  static Target target;  // one renderer and label; a fresh rasteriser per input
  if (size == 0) return 0;
  cr::TextRasterizer rasterizer(target.renderer, CR_SOURCE_DIR "/assets/fonts");
  target.label->bold = (data[0] & 0x80) != 0;
  target.label->alignment = static_cast<cr::TextAnchor>(data[0] % 9);
  target.label->text = std::string(cr::fuzz::AsText(data + 1, size - 1));
  if (const auto* texture = rasterizer.Get(*target.label, cr::LabelBox{1 + (data[0] & 0x3f) * 2, 1, {0, 0}}))
    if (texture->width <= 0 || texture->height <= 0) cr::fuzz::Fault("an empty texture");
  return 0;
}
