#pragma once
#include <filesystem>
#include <string>

namespace cr {

/// The player's choices from the settings panel, kept in settings.ini ("music_volume",
/// "sound_volume" from 0 to 1, "language", "fullscreen" 0 or 1, "analytics" 0 to keep no usage log,
/// "ghost" 0 to race no ghosts). Each change is
/// written at once and takes effect at once: the music through the AudioManager's sources, the
/// sound through the audio listener (it is the overall level, the music sits under it), the
/// language through the localisation table, full screen through the Screen.
class PlayerSettings {
 public:
  static float musicVolume();
  static float soundVolume();
  static bool fullScreen();
  /// Whether a level with a best run races its ghost; on unless the file says "0".
  static bool ghost();
  /// Usage events are logged (to the file ApplySaved names) unless "analytics = 0".
  static bool analyticsEnabled();

  static void SetMusicVolume(float volume);
  static void SetSoundVolume(float volume);
  /// A language the localisation table lists; any other is ignored.
  static void SetLanguage(const std::string& language);
  static void SetFullScreen(bool fullScreen);
  static void SetGhost(bool shown);
  /// Turns the usage log on or off at once: off, no event is written from then on.
  static void SetAnalyticsEnabled(bool enabled);

  /// At start-up: the saved sound volume goes to the listener (the music object reads
  /// musicVolume when it is created) and the analytics sink opens on `analyticsFile` or stays null.
  static void ApplySaved(std::filesystem::path analyticsFile);

 private:
  static void ApplyAnalytics();
};

}  // namespace cr
