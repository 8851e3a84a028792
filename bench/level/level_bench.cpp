// One frame of a level with the vehicle driving (physics and every component, no drawing), against
// Box2D stepping the very same bodies alone: the ratio is the engine's overhead. Level "0" and the
// busiest one, "4" (the most bodies and mechanisms awake at once).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "game/level/hud.h"
#include "game_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The level loaded and started, with gas held.
struct DrivingLevel {
  cr::Runtime runtime{cr::RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  cr::PhysicsWorld physics;

  explicit DrivingLevel(const std::string& level) {
    runtime.AddModule(physics);
    runtime.LoadScene(level);
    runtime.Frame(1.0 / 60);
    if (auto* hud = runtime.FindObjectOfType<cr::HUD>()) hud->GasDown();
    runtime.RunFrames(60);
  }
};

void LevelFrameAgainstBox2D(benchmark::State& state) {
  cr::bench::SetUpGameOnce();
  double engineSeconds = 0, box2dSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DrivingLevel level(std::to_string(state.range(0)));
    state.ResumeTiming();
    // Five seconds of driving per level load, so the vehicle covers hills and the jump.
    for (int i = 0; i < 300; ++i) {
      const auto a = Clock::now();
      level.runtime.Frame(1.0 / 60);
      const auto b = Clock::now();
      level.physics.StepBox2DOnly(1.0f / 60);
      const auto c = Clock::now();
      engineSeconds += std::chrono::duration<double>(b - a).count();
      box2dSeconds += std::chrono::duration<double>(c - b).count();
      ++frames;
    }
  }
  state.counters["frame_us"] = engineSeconds / frames * 1e6;
  state.counters["box2d_step_us"] = box2dSeconds / frames * 1e6;
  state.counters["engine_over_box2d"] = engineSeconds / box2dSeconds;
}
BENCHMARK(LevelFrameAgainstBox2D)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
