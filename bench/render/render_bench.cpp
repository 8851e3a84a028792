// A drawn frame of level "0" with the software renderer at 1280×720 (what headless runs, CI and
// machines without a GPU use), the vehicle driving; median and 95th percentile beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/services/preferences.h"
#include "engine/ui/ui_renderer.h"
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
  cr::UiRenderer ui(render);
  runtime.AddModule(physics);
  runtime.AddModule(render);
  runtime.LoadScene("0");
  runtime.Frame(1.0 / 60);
  if (auto* hud = runtime.FindObjectOfType<cr::HUD>()) hud->GasDown();
  runtime.RunFrames(30);
  int frames = 0;
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runtime.Frame(1.0 / 60);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Start over before the vehicle reaches the end, so every frame is one of driving.
    if (++frames % 600 == 0) {
      state.PauseTiming();
      runtime.LoadScene("0");
      runtime.Frame(1.0 / 60);
      if (auto* hud = runtime.FindObjectOfType<cr::HUD>()) hud->GasDown();
      state.ResumeTiming();
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["presented"] = static_cast<double>(render.presentedFrames());
}
BENCHMARK(RenderedLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
