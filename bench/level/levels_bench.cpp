// The shipped levels: loading one with its decoration scenes, and playing its recorded driver run
// headless (physics and every component, no drawing) — the frame time and how much faster than
// real time a run plays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input_module.h"
#include "engine/input/replay_file.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "game/common/shared_data.h"
#include "game_setup.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

void LoadLevelWithDecorations(benchmark::State& state) {
  cr::bench::SetUpGameOnce();
  const std::string level = std::to_string(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      cr::Runtime runtime(cr::RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"});
      cr::PhysicsWorld physics;
      runtime.AddModule(physics);
      state.ResumeTiming();
      // The level, then its first frame: the manager adds "common_details", the level's "_details"
      // and "_extras" and spawns the vehicle and the HUD.
      runtime.LoadScene(level);
      runtime.Frame(kFrame);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(LoadLevelWithDecorations)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(20);

bool CompletedWithThreeCookies() {
  cr::GameObject* holder = cr::GameObject::FindWithTag("SharedData");
  const auto* data = holder ? holder->GetComponent<cr::SharedData>() : nullptr;
  return data && data->stringData.contains("endReason") && data->stringData.at("endReason") == "gameOver" &&
         data->intData.at("cookies") == 3;
}

void ReplayDriverRun(benchmark::State& state) {
  cr::bench::SetUpGameOnce();
  const std::string level = std::to_string(state.range(0));
  const cr::ReplayFile replay = cr::ReplayFile::Load(CR_SOURCE_DIR "/tests/replays/level" + level + "_driver.replay");
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    cr::Random::Seed(replay.seed);
    cr::Runtime runtime(cr::RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"});
    cr::ScriptedInput script;
    script.Queue(replay.frames);
    cr::InputModule input(script);
    cr::PhysicsWorld physics;
    runtime.AddModule(input);
    runtime.AddModule(physics);
    const auto start = Clock::now();
    runtime.LoadScene(level);
    bool completed = false;
    while (script.queuedCount() > 0) {
      runtime.Frame(kFrame);
      // The result stays in the shared data for a second, until the results screen takes it.
      if (++frames % 30 == 0 && !completed) completed = CompletedWithThreeCookies();
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (!completed) {
      state.SkipWithError("the driver run did not complete its level with three cookies");
      return;
    }
  }
  state.counters["frame_us"] = seconds / static_cast<double>(frames) * 1e6;
  state.counters["times_real_time"] = static_cast<double>(frames) * kFrame / seconds;
}
BENCHMARK(ReplayDriverRun)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
