#include "results_fixture.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "game/common/player_data.h"
#include "game/common/shared_data.h"
#include "game/flow/game_settings.h"
#include "game/register.h"
#include "game_fixture.h"

namespace cr::testing {
namespace fs = std::filesystem;

fs::path ResultsTest::assets;

void ResultsTest::SetUpTestSuite() {
  std::vector<std::string> standIns = {"GameEnd"};
  for (int level = 0; level < PlayerData::kLevelCount; ++level) standIns.push_back(std::to_string(level));
  BuildAssets(standIns);
}

// Can be called with another list, as it deletes and rebuilds the whole folder. The process id in
// the folder's name keeps test processes running side by side apart.
void ResultsTest::BuildAssets(const std::vector<std::string>& standIns) {
  AudioDevice::UseNullBackend();
  RegisterAllTypes(TypeRegistry::Current());

  // The real assets by links, with a scenes folder of links in which the stand-ins take the
  // levels' and the outro's places.
  assets = fs::temp_directory_path() / ("cr-results-assets-" + std::to_string(::getpid()));
  fs::remove_all(assets);
  LinkRealAssets(assets, "scenes");
  fs::create_directories(assets / "scenes");
  // Scenes are linked one by one, so that single entries can be replaced in a folder that is
  // otherwise the real one.
  for (const auto& entry : fs::directory_iterator(CR_SOURCE_DIR "/assets/scenes"))
    fs::create_symlink(entry.path(), assets / "scenes" / entry.path().filename());
  for (const std::string& name : standIns) {
    const fs::path file = assets / "scenes" / (name + ".json");
    // The link has to go first: opening it for writing would follow it and overwrite the real
    // scene.
    fs::remove(file);
    // A level's medal times and nothing else: gold within 40 s, silver 50 s, bronze 60 s.
    std::ofstream(file) << R"({"objects": [{"name": "GameController", "components": [
      {"type": "LevelMedals", "fields": {"gold": 40, "silver": 50, "bronze": 60}}]}]})";
  }
}

void ResultsTest::TearDownTestSuite() { fs::remove_all(assets); }

ResultsTest::ResultsTest() {
  Log::SetEcho(false);
  // Process id and test name together give each test a folder of its own.
  folder = fs::temp_directory_path() / ("cr-results-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  Preferences::SetCurrent(Preferences::InMemory());
  // The settings are global, so values left by an earlier test are reset here.
  GameSettings::Current() = {};
  runtime = std::make_unique<Runtime>(RuntimeOptions{.assetsDir = assets});
  AnalyticsSink::SetCurrent(AnalyticsSink::ToFile(folder / "analytics.jsonl", [] { return Time::timeAsDouble(); }));
  runtime->AddModule(inputModule);
  runtime->AddModule(http);
  runtime->AddSceneLoadedListener([this](const std::string& name, LoadSceneMode) { sceneLog.push_back(name); });
}

ResultsTest::~ResultsTest() {
  for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  // The runtime goes first, while the services its objects may use are still set.
  runtime.reset();
  AnalyticsSink::SetCurrent(nullptr);
  Localisation::SetCurrent(nullptr);
  Preferences::SetCurrent(nullptr);
  fs::remove_all(folder);
  Log::SetEcho(true);
}

void ResultsTest::Boot() {
  runtime->LoadScene("StartScene");
  ASSERT_TRUE(RunUntilScene("IntroScene"));
  Frames(20);  // the fade back out
  // Events already leaves out the first bootEvents_ lines, so adding its size moves the mark to
  // the end of the file. After 3 events the mark is 3; a second boot that writes 2 more moves it
  // to 5.
  bootEvents_ += Events().size();
}

void ResultsTest::OpenResults(int level, const std::string& endReason, int cookies, float time) {
  runtime->LoadScene(std::to_string(level));
  SharedData& shared = *GameObject::FindWithTag("SharedData")->GetComponent<SharedData>();
  shared.ClearData();
  shared.addFloatData("time", time);
  shared.addStringData("level", std::to_string(level));
  shared.addIntData("cookies", cookies);
  shared.addStringData("endReason", endReason);
  // Additive, so the level with its medal times stays loaded under the results.
  runtime->LoadScene("LevelEnd", LoadSceneMode::Additive);
}

void ResultsTest::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime->Frame(1.0 / 60);
}

bool ResultsTest::RunUntilScene(const std::string& scene, int maxFrames) {
  // The scene is checked before each frame, so no frame runs when it is already active.
  for (int i = 0; i < maxFrames && runtime->ActiveSceneName() != scene; ++i) Frames(1);
  return runtime->ActiveSceneName() == scene;
}

std::vector<ResultsTest::Event> ResultsTest::Events() const {
  std::vector<Event> events;
  std::ifstream in(folder / "analytics.jsonl");
  std::size_t index = 0;
  for (std::string line; std::getline(in, line); ++index) {
    // The index counts every line, the skipped ones too, so it can be compared with the mark.
    if (index < bootEvents_) continue;
    const nlohmann::json event = nlohmann::json::parse(line);
    events.push_back({event.at("name"), event.at("params")});
  }
  return events;
}

}  // namespace cr::testing
