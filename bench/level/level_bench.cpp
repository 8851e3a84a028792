// One frame of a level with the vehicle driving (physics and every component, no drawing), against
// Box2D stepping the very same bodies alone: the ratio is the engine's overhead. Level "0" and the
// busiest one, "4" (the most bodies and mechanisms awake at once). Each level load drives five
// seconds; the figures are the medians over the loads, so a load the shared machine slowed down
// (another program on the core) does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void LevelFrameAgainstBox2D(benchmark::State& state) {
  cr::bench::SetUpGameOnce();
  constexpr int kFrames = 300;
  std::vector<double> frameUs, stepUs, ratios;
  for (auto _ : state) {
    state.PauseTiming();
    DrivingLevel level(std::to_string(state.range(0)));
    state.ResumeTiming();
    // Five seconds of driving per level load, so the vehicle covers hills and the jump.
    double engineSeconds = 0, box2dSeconds = 0;
    for (int i = 0; i < kFrames; ++i) {
      const auto a = Clock::now();
      level.runtime.Frame(1.0 / 60);
      const auto b = Clock::now();
      level.physics.StepBox2DOnly(1.0f / 60);
      const auto c = Clock::now();
      engineSeconds += std::chrono::duration<double>(b - a).count();
      box2dSeconds += std::chrono::duration<double>(c - b).count();
    }
    frameUs.push_back(engineSeconds / kFrames * 1e6);
    stepUs.push_back(box2dSeconds / kFrames * 1e6);
    ratios.push_back(engineSeconds / box2dSeconds);
  }
  state.counters["frame_us"] = Median(frameUs);
  state.counters["box2d_step_us"] = Median(stepUs);
  state.counters["engine_over_box2d"] = Median(ratios);
}
BENCHMARK(LevelFrameAgainstBox2D)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
