// Engine overhead: a frame of 1,000 trivially updating components, and reading a 1,000-object scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"

namespace {

// The update is a single multiply and add, so the measured frame is nearly all the engine's own
// work.
class Spinner : public cr::Component {
 public:
  float angle = 0;
  float speed = 90;
  void OnUpdate() override { angle += speed * cr::Time::deltaTime(); }
};

void FrameWithThousandComponents(benchmark::State& state) {
  cr::Runtime runtime;
  for (int i = 0; i < 1000; ++i) cr::GameObject::Create("spinner").AddComponent<Spinner>();
  // One frame runs before the timed loop, so that work done only on the first frame stays out of
  // the figure.
  runtime.Frame(1.0 / 60);
  for (auto _ : state) runtime.Frame(1.0 / 60);
}
BENCHMARK(FrameWithThousandComponents)->Unit(benchmark::kMicrosecond);

void LoadThousandObjectScene(benchmark::State& state) {
  // The scene written below names this type and its field as strings, so both are registered
  // before it is loaded.
  cr::TypeRegistry::Current().Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
  const auto assets = std::filesystem::temp_directory_path() / "cr-bench-assets";
  std::filesystem::create_directories(assets / "scenes");
  {
    // The stream lives in its own block: leaving it flushes and closes the file before LoadScene
    // reads it.
    std::ofstream file(assets / "scenes" / "Big.json");
    file << "{\"objects\": [";
    for (int i = 0; i < 1000; ++i) {
      // The comma goes before each object but the first, as JSON allows none after the last.
      // Object 7 is named "o7" and has x 7 and speed 7.
      file << (i ? "," : "") << "{\"name\": \"o" << i << "\", \"tag\": \"Terrain\", \"position\": [" << i
           << ", 0], \"components\": [{\"type\": \"Spinner\", \"fields\": {\"speed\": " << i << "}}]}";
    }
    file << "]}";
  }
  cr::Log::SetEcho(false);
  cr::Runtime runtime(cr::RuntimeOptions{.assetsDir = assets});
  for (auto _ : state) runtime.LoadScene("Big");
  std::filesystem::remove_all(assets);
}
BENCHMARK(LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
