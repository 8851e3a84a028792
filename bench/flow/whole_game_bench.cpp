// The whole game played through headless (start scene to the credits and back, every level driven
// by its recorded run): game time against wall time. And each second-half level's recorded run on
// its own: the mean and the slowest headless frame (physics and every component, no drawing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/input/replay_file.h"
#include "headless_game.h"
#include "whole_game_run.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("cr-bench-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void WholeGameAgainstRealTime(benchmark::State& state) {
  double wall = 0, game = 0;
  bool completed = true;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path folder = FreshFolder("whole-game");
    cr::testing::WholeGameRun run(folder);
    state.ResumeTiming();
    const auto start = Clock::now();
    completed = run.Play("StartScene", 60 * 60 * 30) && completed;
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    game += static_cast<double>(run.frames()) / 60.0;
  }
  state.counters["game_s"] = game / static_cast<double>(state.iterations());
  state.counters["times_real_time"] = game / wall;
  state.counters["completed"] = completed ? 1 : 0;
}
BENCHMARK(WholeGameAgainstRealTime)->Unit(benchmark::kSecond)->Iterations(2);

/// Level `level` from its first frame to the end of its recorded run, each frame timed.
void LevelRecordedRunFrames(benchmark::State& state, int level) {
  const cr::ReplayFile replay =
      cr::ReplayFile::Load(CR_SOURCE_DIR "/tests/replays/level" + std::to_string(level) + "_driver.replay");
  double total = 0, slowest = 0;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cr::testing::HeadlessGame game(FreshFolder("level"));
    game.runtime().LoadScene(std::to_string(level));
    game.input().Queue(replay.frames);
    state.ResumeTiming();
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
      const auto start = Clock::now();
      game.Frame();
      const double spent = std::chrono::duration<double>(Clock::now() - start).count();
      total += spent;
      slowest = std::max(slowest, spent);
      ++frames;
    }
  }
  state.counters["frame_ms"] = total / static_cast<double>(frames) * 1e3;
  state.counters["slowest_frame_ms"] = slowest * 1e3;
}

const bool kRegistered = [] {
  for (int level = 6; level <= 11; ++level)
    benchmark::RegisterBenchmark(("LevelRecordedRunFrames/level" + std::to_string(level)).c_str(),
                                 LevelRecordedRunFrames, level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  return true;
}();

}  // namespace
