// A drawn frame of level "0" with the software renderer at 1280×720 (what headless runs, CI and
// machines without a GPU use), the vehicle driving; median and 95th percentile of the thread's CPU
// time per frame beside the mean (CPU time, so that a machine shared with other work still measures
// the frame rather than the waits for a core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/core/game_object.h"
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

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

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
    const double start = ThreadMilliseconds();
    runtime.Frame(1.0 / 60);
    times.push_back(ThreadMilliseconds() - start);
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
