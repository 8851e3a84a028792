/*
 * Gives each test its own runtime and temporary folder, and clears both away afterwards. The
 * constructor installs process-wide services and records scene loads; RunUntil then turns frames,
 * and Events reads back what the analytics sink wrote.
 */
#include "game_fixture.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/preferences.h"
#include "game/flow/game_settings.h"
#include "game/level/game_layers.h"
#include "game/register.h"

namespace cr::testing {

void LinkRealAssets(const std::filesystem::path& into, std::string_view except) {
  // The folder itself is real and only its entries are links, so a file added directly to it stays
  // out of the source assets. Writing inside a linked subfolder would reach them.
  std::filesystem::create_directories(into);
  for (const auto& entry : std::filesystem::directory_iterator(CR_SOURCE_DIR "/assets"))
    if (entry.path().filename() != except)
      std::filesystem::create_directory_symlink(entry.path(), into / entry.path().filename());
}

GameTest::GameTest() {
  RegisterAllTypes(TypeRegistry::Current());
  SetupGameLayers();
  Log::SetEcho(false);
  // Process id and test name keep parallel runs apart. Leftovers under the same name are removed
  // first, since creating a link that already exists throws.
  folder = std::filesystem::temp_directory_path() / ("cr-game-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Preferences::SetCurrent(Preferences::InMemory());
  LinkRealAssets(folder / "assets");
  runtime = std::make_unique<Runtime>(RuntimeOptions{.assetsDir = folder / "assets"});
  // Events are stamped with game time, which advances by frames and not by the wall clock.
  AnalyticsSink::SetCurrent(AnalyticsSink::ToFile(folder / "analytics.jsonl", [] { return Time::timeAsDouble(); }));
  GameSettings::Current() = {};
  runtime->AddModule(http);
  runtime->AddSceneLoadedListener([this](const std::string& name, LoadSceneMode) { sceneLog.push_back(name); });
}

GameTest::~GameTest() {
  // The runtime goes first, while the services and the http module, which is declared after it,
  // still exist. The folder is removed once the sink writing into it has been dropped.
  runtime.reset();
  AnalyticsSink::SetCurrent(nullptr);
  Preferences::SetCurrent(nullptr);
  std::filesystem::remove_all(folder);
  Log::SetEcho(true);
}

std::vector<std::string> GameTest::Events() const {
  std::vector<std::string> names;
  std::ifstream in(folder / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
  return names;
}

bool GameTest::RunUntil(const std::function<bool()>& done, int maxFrames, bool realPause) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    runtime->Frame(runtime->clock().fixedDeltaTime);
    if (realPause) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace cr::testing
