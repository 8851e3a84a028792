// What the ghost costs and what a best run weighs. A frame of level "0" driven by its recorded run,
// with and without the ghost of that same run (kept as the level's best first), headless and drawn
// by the software renderer at 1280×720: the thread's CPU time per frame, the two passes taken in
// turn so that a machine busy with other work weighs on both alike. And the size of the best-run
// file each level's driver run makes, beside its length.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_module.h"
#include "engine/input/replay_file.h"
#include "engine/input/run_recorder.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/state_checksum.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_renderer.h"
#include "game/common/player_settings.h"
#include "game/flow/level_end_view_controller.h"
#include "game/level/best_runs.h"
#include "game/level/ghost_runner.h"
#include "game_setup.h"

namespace {

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

std::vector<cr::InputFrame> DriverRun(int level) {
  return cr::ReplayFile::Load(CR_SOURCE_DIR "/tests/replays/level" + std::to_string(level) + "_driver.replay").frames;
}

/// The game as the executable plays a level: its recorded input, physics, the run recorder, and
/// drawing when asked for; best runs kept in a scratch folder.
struct Session {
  cr::Runtime runtime{cr::RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  std::optional<cr::Display> display;
  std::optional<cr::RenderModule> render;
  std::optional<cr::UiRenderer> ui;
  cr::ScriptedInput script;
  cr::InputModule input{script};
  cr::PhysicsWorld physics;
  cr::RunRecorder recorder{[this] { return cr::StateChecksum(runtime); }};

  explicit Session(bool draw) {
    runtime.AddModule(input);
    runtime.AddModule(recorder);
    runtime.AddModule(physics);
    if (!draw) return;
    display.emplace(cr::DisplayOptions{.width = 1280, .height = 720, .headless = true});
    render.emplace(*display);
    ui.emplace(*render);
    runtime.AddModule(*render);
  }

  /// Plays the level until its results screen is up (or the outro, after the last); the best run is
  /// kept there.
  bool PlayToTheResults(int level) {
    runtime.LoadScene(std::to_string(level));
    for (const cr::InputFrame& frame : DriverRun(level)) {
      script.Queue({frame});
      runtime.Frame(1.0 / 60);
      const auto* results = runtime.FindObjectOfType<cr::LevelEndViewController>();
      if (results && !results->endReason.empty()) return true;
      // The last level's results lead on to the outro at once.
      if (runtime.ActiveSceneName() == "GameEnd") return true;
    }
    return false;
  }

  /// The CPU milliseconds per frame of level 0's frames [from, to) of `frames`, with the ghost or without.
  double FrameMilliseconds(const std::vector<cr::InputFrame>& frames, int from, int to, bool ghost) {
    cr::PlayerSettings::SetGhost(ghost);
    runtime.LoadScene("0");
    script.Queue(std::vector<cr::InputFrame>(frames.begin(), frames.begin() + to));
    double spent = 0;
    for (int frame = 0; frame < to; ++frame) {
      const double start = ThreadMilliseconds();
      runtime.Frame(1.0 / 60);
      if (frame >= from) spent += ThreadMilliseconds() - start;
    }
    return spent / (to - from);
  }
};

std::filesystem::path ScratchFolder() {
  return std::filesystem::temp_directory_path() / ("cr-ghost-bench-" + std::to_string(::getpid()));
}

/// Level 0 with its driver run kept as its best, then frames [from, to) of that run again and again,
/// with and without its ghost in turn.
void GhostFrame(benchmark::State& state, bool draw, int from, int to) {
  cr::bench::SetUpGameOnce();
  std::filesystem::remove_all(ScratchFolder());
  cr::BestRuns::SetFolder(ScratchFolder());
  Session session(draw);
  if (!session.PlayToTheResults(0)) {
    state.SkipWithError("level 0's driver run did not finish");
    return;
  }
  const std::vector<cr::InputFrame> frames = DriverRun(0);
  // The quickest pass of each: what the frame costs when nothing else took the core meanwhile.
  double alone = 1e9, raced = 1e9;
  for (auto _ : state) {
    alone = std::min(alone, session.FrameMilliseconds(frames, from, to, false));
    raced = std::min(raced, session.FrameMilliseconds(frames, from, to, true));
    if (!session.runtime.FindObjectOfType<cr::GhostRunner>() ||
        session.runtime.FindObjectOfType<cr::GhostRunner>()->parts.empty()) {
      state.SkipWithError("no ghost raced");
      return;
    }
  }
  state.counters["frame_ms_alone"] = alone;
  state.counters["frame_ms_with_ghost"] = raced;
  state.counters["ghost_adds_percent"] = (raced / alone - 1) * 100;
  cr::BestRuns::SetFolder({});
  std::filesystem::remove_all(ScratchFolder());
}

// Frames 60 to 2400: the whole drive, start and finish left out.
void GhostHeadlessFrame(benchmark::State& state) { GhostFrame(state, false, 60, 2400); }
BENCHMARK(GhostHeadlessFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// Ten seconds of the drive, drawn: the hills, the first jump and the ghost in sight.
void GhostDrawnFrame(benchmark::State& state) { GhostFrame(state, true, 60, 660); }
BENCHMARK(GhostDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The best-run file each level's driver run leaves, and the run's length.
void BestRunFileSize(benchmark::State& state) {
  cr::bench::SetUpGameOnce();
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::filesystem::remove_all(ScratchFolder());
    cr::BestRuns::SetFolder(ScratchFolder());
    Session session(false);
    if (!session.PlayToTheResults(level)) {
      state.SkipWithError("the driver run did not finish");
      return;
    }
    const std::optional<cr::ReplayFile> kept = cr::BestRuns::Trusted(level);
    if (!kept) {
      state.SkipWithError("no best run kept");
      return;
    }
    state.counters["run_seconds"] = static_cast<double>(kept->frames.size()) / 60;
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(cr::BestRuns::PathOf(level))) / 1024;
    state.counters["kB_per_minute"] = state.counters["file_kB"] / (state.counters["run_seconds"] / 60);
  }
  cr::BestRuns::SetFolder({});
  std::filesystem::remove_all(ScratchFolder());
}
BENCHMARK(BestRunFileSize)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
