/*
 * Runs the configuration request as a routine beside the frame loop, so the scene can move on
 * through a stored reply, a failed request or the time-out that is checked each frame. These paths
 * meet in PrepareNextScene, which picks the scene from the "seenIntro" preference. The launch
 * count, the received settings and that flag live in Preferences; the progress record goes through
 * LocalPlayer.
 */
#include "game/flow/start_scene_contorller.h"

#include <climits>
#include <cstdio>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/services/config_json.h"
#include "engine/services/http_client.h"
#include "engine/services/preferences.h"
#include "game/common/analytics_manager.h"
#include "game/common/progress_merges.h"
#include "game/common/transition_scene_manager.h"
#include "game/flow/game_settings.h"

namespace cr {
namespace {

/// A random (version 4) GUID in its 36-character lower-case form.
std::string NewGuid() {
  std::random_device entropy;
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 4) {
    // One draw fills four bytes, low byte first, so four draws fill all 16.
    const unsigned value = entropy();
    for (int b = 0; b < 4; ++b) bytes[i + b] = static_cast<unsigned char>(value >> (8 * b));
  }
  // The high digit of byte 6 becomes the version, 4, and the top two bits of byte 8 become the
  // variant, binary 10. A drawn 0xFF turns into 0x4F in byte 6 and 0xBF in byte 8.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  char hex[3];
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
  }
  return text;
}

}  // namespace

std::string StartSceneContorller::ConfigUrl(const std::string& host) {
  if (host.empty()) return {};
  // A host that names a scheme keeps it; a bare one gets https. One trailing slash is then cut,
  // because kConfigPath starts with its own.
  const std::string base = host.find("://") == std::string::npos ? "https://" + host : host;
  return (base.back() == '/' ? base.substr(0, base.size() - 1) : base) + kConfigPath;
}

void StartSceneContorller::OnCreate() {
  if (gameLocalization) DontDestroyOnLoad(*gameLocalization);
  StartRoutine(GetConfig());
  Runtime::Current().SetTargetFrameRate(60);

  Preferences& prefs = Preferences::Current();
  // Counted on what the file holds as it is written, so two games launched together add up.
  const int launches = prefs.GetInt("launch_count");
  prefs.SetInt("launch_count", launches < INT_MAX ? launches + 1 : launches, CountOneMore);
  prefs.Flush();

  // Without a loadable record, a fresh one with a new identifier is saved at once.
  if (!player.LoadPlayerData()) {
    PlayerData record;
    record.identifier = NewGuid();
    player.SetPlayerData(std::move(record));
    player.SavePlayerData();
  }
}

void StartSceneContorller::OnUpdate() {
  // The flag limits this branch to one run; without it, each later frame would ask for the
  // transition again.
  if (!didTimeout && Time::timeSinceLevelLoad() >= kConfigTimeout) {
    AnalyticsManager::logEvent("config_load_failed_timeout");
    didTimeout = true;
    PrepareNextScene();
  }
}

Routine StartSceneContorller::GetConfig() {
  const auto request = HttpClient::Current().Get(ConfigUrl(GameSettings::Current().configHost));
  // Only this routine waits here; OnUpdate keeps running, and the time-out with it.
  co_await request->done;
  if (request->result == HttpResult::ConnectionError || request->result == HttpResult::ProtocolError) {
    AnalyticsManager::logEvent("config_load_failed_network_error");
    PrepareNextScene();
    co_return;
  }
  const std::optional<ConfigJson> document = ConfigJson::Parse(request->body);
  if (!document) {
    AnalyticsManager::logEvent("config_load_failed_null_value");
    PrepareNextScene();
    co_return;
  }
  configReceived(*document);
}

void StartSceneContorller::configReceived(const ConfigJson& aConfig) {
  const auto config = aConfig.Member("player_config");
  // Leaves without a scene change, just like the incomplete reply below.
  if (!config || config->GetType() != ConfigJson::Type::Object) return;
  const auto ratingEnabled = config->Member("rating_request_enabled");
  const auto launchCount = config->Member("rating_request_launch_count");
  const auto motdUrl = config->Member("motd_url");
  // An incomplete reply is dropped whole: the time-out moves the game on.
  if (!ratingEnabled || !launchCount || !motdUrl) return;

  Preferences& prefs = Preferences::Current();
  prefs.SetInt("rating_enabled", ratingEnabled->AsBool() ? 1 : 0);
  prefs.SetInt("rating_request_launch_count", launchCount->AsInt());
  prefs.SetString("motd_url", motdUrl->AsRawString());
  prefs.Flush();
  PrepareNextScene();
}

void StartSceneContorller::PrepareNextScene() {
  Preferences& prefs = Preferences::Current();
  // An absent key and a stored 0 both lead to the intro; any other value leads to the main menu.
  if (prefs.HasKey("seenIntro")) {
    TransitionSceneManager::TransitionTo(prefs.GetInt("seenIntro") == 0 ? "IntroScene" : "MainMenu");
    return;
  }
  prefs.SetInt("seenIntro", 0, KeepStored);  // another game may have shown it meanwhile
  prefs.Flush();
  TransitionSceneManager::TransitionTo("IntroScene");
}

void StartSceneContorller::Bind(TypeBuilder<StartSceneContorller>& type) {
  CR_FIELDS(type, gameLocalization);
  CR_METHODS(type, LoadConfig, PrepareNextScene);
}

}  // namespace cr
