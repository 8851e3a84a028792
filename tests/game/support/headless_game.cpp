/*
 * Sets up the process-wide services over a data folder, then builds a runtime and adds input, run
 * recorder, HTTP and physics to it in that order. The destructor takes it down in reverse: runtime
 * first, then the services. As the services are shared by the whole process, two such games must
 * not live at once.
 */
#include "headless_game.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/physics/state_checksum.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "game/flow/game_settings.h"
#include "game/level/best_runs.h"
#include "game/level/game_layers.h"
#include "game/register.h"

namespace cr::testing {

HeadlessGame::HeadlessGame(const std::filesystem::path& dataFolder, InputSource* driver) {
  Log::SetEcho(false);
  AudioDevice::UseNullBackend();
  RegisterAllTypes(TypeRegistry::Current());
  SetupGameLayers();
  Random::Seed(0);
  Preferences::SetCurrent(Preferences::Open(dataFolder / "preferences.db"));
  Localisation::SetCurrent(
      std::make_unique<Localisation>(std::filesystem::path(CR_SOURCE_DIR) / "assets/localisation/strings.json"));
  AnalyticsSink::SetCurrent(AnalyticsSink::ToFile(dataFolder / "analytics.jsonl", [] { return Time::timeAsDouble(); }));
  GameSettings::Current() = {};
  BestRuns::SetFolder(dataFolder);
  runtime_ = std::make_unique<Runtime>(RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"});
  physics_.emplace();
  inputModule_.emplace(driver ? *driver : static_cast<InputSource&>(input_));
  runtime_->AddModule(*inputModule_);
  // The checksum is taken through the runtime pointer when the recorder asks for it, not when this
  // is set up.
  runRecorder_.emplace([this] { return StateChecksum(*runtime_); });
  runtime_->AddModule(*runRecorder_);
  runtime_->AddModule(http_);
  runtime_->AddModule(*physics_);
}

HeadlessGame::~HeadlessGame() {
  // The modules are members declared after the runtime, so default destruction would end them
  // before it. Resetting it here also lets its objects go while the services are still set.
  runtime_.reset();
  BestRuns::SetFolder({});
  AnalyticsSink::SetCurrent(nullptr);
  Localisation::SetCurrent(nullptr);
  Preferences::SetCurrent(nullptr);
  Log::SetEcho(true);
}

}  // namespace cr::testing
