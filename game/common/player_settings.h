#pragma once
#include <string>

namespace cr {

/// The player's choices from the settings panel, kept in the data folder's settings.ini
/// ("music_volume", "sound_volume" from 0 to 1, "language", "fullscreen" 0 or 1). Each change is
/// written at once and takes effect at once: the music through the AudioManager's sources, the
/// sound through the audio listener (it is the overall level, the music sits under it), the
/// language through the localisation table, full screen through the Screen.
class PlayerSettings {
 public:
  static float musicVolume();
  static float soundVolume();
  static bool fullScreen();

  static void SetMusicVolume(float volume);
  static void SetSoundVolume(float volume);
  /// A language the localisation table lists; any other is ignored.
  static void SetLanguage(const std::string& language);
  static void SetFullScreen(bool fullScreen);

  /// At start-up: the saved sound volume goes to the listener (the music object reads
  /// musicVolume when it is created).
  static void ApplySaved();
};

}  // namespace cr
