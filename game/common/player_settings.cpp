/*
 * Reads and changes the player's choices, with the settings store as the place they are kept. A
 * setter writes and saves its value, then hands it to the part of the engine that uses it, if
 * there is one to tell. Getters go back to the store on each call, except full screen, which asks
 * the Screen. The usage log also needs a file path, which ApplySaved supplies.
 */
#include "game/common/player_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/localisation.h"
#include "engine/services/settings.h"
#include "game/common/audio_manager.h"

namespace cr {
namespace {

constexpr char kMusicVolume[] = "music_volume";
constexpr char kSoundVolume[] = "sound_volume";
constexpr char kGhost[] = "ghost";
constexpr char kAnalytics[] = "analytics";

// Empty until ApplySaved sets it; while it is empty, ApplyAnalytics picks the null sink even if
// the log is switched on.
std::filesystem::path& AnalyticsFile() {
  static std::filesystem::path file;
  return file;
}

// A missing or unreadable value means full volume. Numbers out of range go to the nearest end, so
// "1.7" gives 1 and "-0.2" gives 0.
float Volume(const char* key) {
  const std::optional<std::string> text = Settings::Current().Get(key);
  const std::optional<float> value = text ? NumberText::ParseFloat(*text) : std::nullopt;
  if (!value) return 1;
  return std::isfinite(*value) ? std::clamp(*value, 0.0f, 1.0f) : 1.0f;
}

/// Two decimals are all a volume setting needs, and they read back exactly as written.
void Store(const char* key, float volume) {
  // 0.456 becomes 45.6, rounds to 46 and is written as 0.46.
  Settings::Current().Set(key, NumberText::Fixed(std::round(volume * 100) / 100, 2));
  Settings::Current().Save();
}

// NaN and infinities are caught first, since clamp would pass NaN through.
float Clamped(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

}  // namespace

float PlayerSettings::musicVolume() { return Volume(kMusicVolume); }
float PlayerSettings::soundVolume() { return Volume(kSoundVolume); }
bool PlayerSettings::fullScreen() { return Screen::fullScreen(); }
bool PlayerSettings::ghost() { return Settings::Current().Get(kGhost).value_or("1") != "0"; }

void PlayerSettings::SetMusicVolume(float volume) {
  volume = Clamped(volume);
  Store(kMusicVolume, volume);
  // With no runtime there is no music object to tell; the choice is already saved.
  if (!Runtime::HasCurrent()) return;
  // Reads the volume back from the settings, so what plays is the rounded value that was stored.
  if (AudioManager* music = Runtime::Current().FindObjectOfType<AudioManager>()) music->SetMusicVolume(musicVolume());
}

void PlayerSettings::SetSoundVolume(float volume) {
  Store(kSoundVolume, Clamped(volume));
  AudioDevice::SetListenerVolume(soundVolume());
}

void PlayerSettings::SetLanguage(const std::string& language) {
  Localisation& table = Localisation::Current();
  const std::optional<std::string> found = table.FindLanguage(language);
  if (!found) return;
  // Stores the table's own form of the name, as FindLanguage returned it, not the caller's.
  Settings::Current().Set("language", *found);
  Settings::Current().Save();
  table.SetLanguage(*found);
}

void PlayerSettings::SetFullScreen(bool fullScreen) {
  Settings::Current().Set("fullscreen", fullScreen ? "1" : "0");
  Settings::Current().Save();
  Screen::SetFullScreen(fullScreen);
}

void PlayerSettings::SetGhost(bool shown) {
  Settings::Current().Set(kGhost, shown ? "1" : "0");
  Settings::Current().Save();
}

// Get returns an optional, and an empty one differs from "0", so a missing setting means on.
bool PlayerSettings::analyticsEnabled() { return Settings::Current().Get(kAnalytics) != "0"; }

void PlayerSettings::SetAnalyticsEnabled(bool enabled) {
  Settings::Current().Set(kAnalytics, enabled ? "1" : "0");
  Settings::Current().Save();
  ApplyAnalytics();
}

void PlayerSettings::ApplyAnalytics() {
  const std::filesystem::path& file = AnalyticsFile();
  AnalyticsSink::SetCurrent(analyticsEnabled() && !file.empty()
                                ? AnalyticsSink::ToFile(file, [] { return Time::timeAsDouble(); })
                                : AnalyticsSink::Null());
}

void PlayerSettings::ApplySaved(std::filesystem::path analyticsFile) {
  // The path must be set before ApplyAnalytics, which reads it.
  AnalyticsFile() = std::move(analyticsFile);
  AudioDevice::SetListenerVolume(soundVolume());
  ApplyAnalytics();
}

}  // namespace cr
