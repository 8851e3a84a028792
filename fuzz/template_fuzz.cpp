// A template file, instanced by name as a scene would, beside the game's own templates.
#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  cr::fuzz::WriteFile(cr::fuzz::Assets() / "templates" / "fuzz.json", cr::fuzz::AsText(data, size));
  cr::SceneLoader loader(cr::fuzz::Assets());
  try {
    loader.BuildTemplate("fuzz");
  } catch (const cr::SceneLoadError&) {
  }
  return 0;
}
