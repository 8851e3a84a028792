#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/data_folder.h"
#include "engine/services/http_poll_module.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/services/settings.h"
#include "game/flow/game_settings.h"
#include "game/register.h"

namespace cr {
namespace {

void ConfigureServices(const AppOptions& options, const std::filesystem::path& dataDir) {
  Preferences::SetShared(Preferences::Open(dataDir / "preferences.db"));
  const Settings settings = Settings::Load(dataDir / "settings.ini");
  GameSettings::Current().configHost = options.configHost.value_or(settings.Get("config_host").value_or(""));
  const std::string language =
      options.language.value_or(settings.Get("language").value_or(Localisation::SystemLanguage()));
  Localisation::SetShared(std::make_unique<Localisation>(std::filesystem::path{}, language));
  AnalyticsSink::SetShared(AnalyticsSink::ToFile(dataDir / "analytics.jsonl", [] { return Time::timeAsDouble(); }));
}

void ReleaseServices() {
  AnalyticsSink::SetShared(nullptr);
  Localisation::SetShared(nullptr);
  Preferences::SetShared(nullptr);
}

void RunLoop(Runtime& runtime, const AppOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; !runtime.QuitRequested() && (options.frames == 0 || frame < options.frames); ++frame) {
    if (options.headless) {
      runtime.Frame(runtime.clock().fixedDeltaTime);
      continue;
    }
    const auto now = Clock::now();
    runtime.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    // Sleep out the rest of the frame instead of spinning: a phone's battery is the budget.
    const auto budget = std::chrono::duration<double>(1.0 / std::max(1, runtime.targetFrameRate()));
    const auto spent = Clock::now() - now;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
}

}  // namespace

int RunGame(const AppOptions& options) {
  const std::filesystem::path dataDir = DataFolder::Resolve("cookie-rover", options.dataDir);
  Random::Seed(options.seed);
  ConfigureServices(options, dataDir);
  RegisterAllTypes(TypeRegistry::Global());
  int frames = 0;
  {
    Runtime runtime(RuntimeOptions{.assetsDir = options.assetsDir.empty() ? CR_DEFAULT_ASSETS : options.assetsDir});
    HttpPollModule http;
    runtime.AddModule(http);
    runtime.AddSceneLoadedListener([](const std::string& name, LoadSceneMode mode) {
      std::printf("scene %s: %s\n", mode == LoadSceneMode::Single ? "loaded" : "added", name.c_str());
      std::fflush(stdout);
    });
    const std::string first = options.level ? std::to_string(*options.level) : options.scene;
    runtime.LoadScene(first);
    if (runtime.SceneCount() == 0 || runtime.ActiveSceneName() != first) {
      Log::Error("cannot start: scene '" + first + "' did not load");
      ReleaseServices();
      return 1;
    }
    RunLoop(runtime, options);
    frames = static_cast<int>(runtime.clock().frameCount);
  }
  std::printf("frames: %d\n", frames);
  ReleaseServices();
  return 0;
}

}  // namespace cr
