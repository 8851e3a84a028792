// A scene file loaded into a running game, then 30 physics steps.
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/services/preferences.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  // Folder and name must match the assetsDir and LoadScene("fuzz") below.
  cr::fuzz::WriteFile(cr::fuzz::Assets() / "scenes" / "fuzz.json", cr::fuzz::AsText(data, size));
  cr::Preferences::SetCurrent(nullptr);
  {
    cr::Runtime runtime(cr::RuntimeOptions{.assetsDir = cr::fuzz::Assets()});
    cr::PhysicsWorld physics;
    runtime.AddModule(physics);
    runtime.LoadScene("fuzz");
    runtime.RunFrames(30);
    // physics is declared after runtime and so destroyed first; without this call the runtime
    // would outlive a module it still holds.
    runtime.RemoveModule(physics);
  }
  return 0;
}
