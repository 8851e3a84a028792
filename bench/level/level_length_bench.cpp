// Work per frame against the length of a level: level "0" as shipped and made 4 and 16 times as
// long (its ground and ledges repeated end to end on both sides of the shipped stretch, since scene
// coordinates are held within 10 km of the origin; in a scratch copy of the assets), driven with
// gas held. A frame without drawing (physics and every component) and a drawn one (software
// renderer, 1280×720) are timed in the thread's CPU time; a level that only grows off screen
// should cost what the shipped one costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_renderer.h"
#include "game/level/hud.h"
#include "game_setup.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWarmFrames = 60;
constexpr int kTimedFrames = 480;

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// The object's components; none for an object without (and the object is left as it was).
nlohmann::json& ComponentsOf(nlohmann::json& object) {
  static nlohmann::json none = nlohmann::json::array();
  none = nlohmann::json::array();
  return object.contains("components") ? object["components"] : none;
}

/// Repeats every ground shape of the level `times` times along x, each copy one level length from
/// the next, the shipped one among the middle ones.
void Lengthen(nlohmann::json& scene, int times) {
  const int first = -((times - 1) / 2), last = first + times - 1;
  double from = 1e30, to = -1e30;
  for (auto& object : scene["objects"])
    if (object.value("name", "") == "Terrain")
      for (const auto& component : ComponentsOf(object))
        if (component["type"] == "TerrainShape")
          for (const auto& point : component["fields"]["points"]) {
            from = std::min(from, point[0].get<double>());
            to = std::max(to, point[0].get<double>());
          }
  const double length = to - from;
  for (auto& object : scene["objects"])
    for (auto& component : ComponentsOf(object)) {
      if (component["type"] != "TerrainShape") continue;
      const nlohmann::json original = component["fields"]["points"];
      const bool closed = component["fields"].value("closed", false);
      // The copies join in the order the ground lists its points.
      const bool rightwards = original.front()[0].get<double>() <= original.back()[0].get<double>();
      nlohmann::json points = nlohmann::json::array();
      for (int step = 0; step < times; ++step)
        for (nlohmann::json point : original) {
          point[0] = point[0].get<double>() + (rightwards ? first + step : last - step) * length;
          points.push_back(point);
        }
      // A closed ledge repeated would outline one crossed shape: the copies stay separate pieces.
      if (!closed) component["fields"]["points"] = points;
    }
  if (times <= 1) return;
  nlohmann::json ledges = nlohmann::json::array();
  for (auto& object : scene["objects"]) {
    bool closedShape = false;
    for (const auto& component : ComponentsOf(object))
      closedShape = closedShape || (component["type"] == "TerrainShape" && component["fields"].value("closed", false));
    if (!closedShape) continue;
    for (int copy = first; copy <= last; ++copy) {
      if (copy == 0) continue;
      nlohmann::json ledge = object;
      ledge["name"] = object.value("name", "Ledge") + std::to_string(copy);
      for (auto& component : ledge["components"])
        if (component["type"] == "TerrainShape")
          for (auto& point : component["fields"]["points"]) point[0] = point[0].get<double>() + copy * length;
      ledges.push_back(ledge);
    }
  }
  for (const auto& ledge : ledges) scene["objects"].push_back(ledge);
}

/// A scratch copy of the assets (the game opens no file that leads outside its folder) whose
/// scenes/0.json is the lengthened level.
fs::path AssetsWithLevelTimes(int times) {
  const fs::path real = CR_SOURCE_DIR "/assets";
  const fs::path folder = fs::temp_directory_path() / ("cr-level-x" + std::to_string(times));
  fs::remove_all(folder);
  fs::copy(real, folder, fs::copy_options::recursive);
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(real / "scenes/0.json"));
  Lengthen(scene, times);
  std::ofstream(folder / "scenes/0.json") << scene.dump(1);
  return folder;
}

void LevelLength(benchmark::State& state) {
  cr::bench::SetUpGameOnce();
  const int times = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  const fs::path assets = AssetsWithLevelTimes(times);
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    cr::Runtime runtime(cr::RuntimeOptions{.assetsDir = assets});
    cr::PhysicsWorld physics;
    std::optional<cr::Display> display;
    std::optional<cr::RenderModule> render;
    std::optional<cr::UiRenderer> ui;
    runtime.AddModule(physics);
    if (drawn) {
      display.emplace(cr::DisplayOptions{.width = 1280, .height = 720, .headless = true});
      render.emplace(*display);
      ui.emplace(*render);
      runtime.AddModule(*render);
    }
    runtime.LoadScene("0");
    if (runtime.ActiveSceneName() != "0") {
      state.SkipWithError("the lengthened level did not load");
      return;
    }
    runtime.Frame(1.0 / 60);
    if (auto* hud = runtime.FindObjectOfType<cr::HUD>()) hud->GasDown();
    runtime.RunFrames(kWarmFrames);
    state.ResumeTiming();
    for (int i = 0; i < kTimedFrames; ++i) {
      const double start = ThreadMilliseconds();
      runtime.Frame(1.0 / 60);
      frames.push_back(ThreadMilliseconds() - start);
    }
    state.PauseTiming();
    if (render) runtime.RemoveModule(*render);
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
  fs::remove_all(assets);
}
// Arguments: how many times as long, drawn (1) or not (0).
BENCHMARK(LevelLength)
    ->ArgsProduct({{1, 4, 16}, {0, 1}})
    ->ArgNames({"times", "drawn"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
