// The whole game played through headless (start scene to the credits and back, every level driven
// by its recorded run): game time against wall time. Each level's own frame time is levels_bench's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "whole_game_run.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path FreshFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cr-bench-whole-game";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void WholeGameAgainstRealTime(benchmark::State& state) {
  double wall = 0, game = 0;
  bool completed = true;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path folder = FreshFolder();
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

}  // namespace
