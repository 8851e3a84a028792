// A scene file from text: it loads or is refused with a SceneLoadError, nothing else.
#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  cr::SceneLoader loader(CR_SOURCE_DIR "/assets");
  try {
    loader.BuildFromText(cr::fuzz::AsText(data, size), "fuzz.json");
  } catch (const cr::SceneLoadError&) {
  }
  return 0;
}
