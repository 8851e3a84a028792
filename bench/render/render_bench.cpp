// A drawn frame of level "0" with the software renderer at 1280×720 (what headless runs and CI
// use), the vehicle driving.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/services/preferences.h"
#include "game/level/game_layers.h"
#include "game/level/hud.h"
#include "game/register.h"

namespace {

void RenderedLevelFrame(benchmark::State& state) {
  cr::Log::SetEcho(false);
  cr::RegisterAllTypes(cr::TypeRegistry::Current());
  cr::SetupGameLayers();
  cr::Preferences::SetCurrent(cr::Preferences::InMemory());
  cr::Runtime runtime(cr::RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"});
  cr::Display display(cr::DisplayOptions{.width = 1280, .height = 720, .headless = true});
  cr::PhysicsWorld physics;
  cr::RenderModule render(display);
  runtime.AddModule(physics);
  runtime.AddModule(render);
  runtime.LoadScene("0");
  runtime.Frame(1.0 / 60);
  if (auto* hud = runtime.FindObjectOfType<cr::HUD>()) hud->GasDown();
  runtime.RunFrames(30);
  int frames = 0;
  for (auto _ : state) {
    runtime.Frame(1.0 / 60);
    // Start over before the vehicle reaches the end, so every frame is one of driving.
    if (++frames % 600 == 0) {
      state.PauseTiming();
      runtime.LoadScene("0");
      runtime.Frame(1.0 / 60);
      if (auto* hud = runtime.FindObjectOfType<cr::HUD>()) hud->GasDown();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(RenderedLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
