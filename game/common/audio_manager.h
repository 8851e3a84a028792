#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cr {

class AudioClip;
class AudioSource;
class TypeRegistry;

/// The music of the whole run, on the object named "AudioManager": three variants of one piece
/// (menu, calm, action) and an instant switch between them that keeps the sample position. Two
/// sources take turns: the heard one is muted as the other starts the new variant where it was.
/// The object survives scene loads; a second copy (the start scene loads twice on a first run)
/// removes itself.
class AudioManager : public Component {
 public:
  CR_COMPONENT(AudioManager, Component);

  /// Indexes `gameAudioClips`.
  enum class trackTypes : int { Menu = 0, InGameLow = 1, InGameHigh = 2 };

  // Run-time state.
  /// The object's audio sources in their order; entries 0 and 1 take turns.
  std::vector<ObjectRef<AudioSource>> audioSources;
  /// The source that is heard.
  ObjectRef<AudioSource> currentSource;
  /// The muted source that takes the next track.
  ObjectRef<AudioSource> nextSource;
  std::shared_ptr<AudioClip> nextClip;
  std::shared_ptr<AudioClip> currentClip;
  /// One clip per track type, all of the same sample rate and length. Filled from the scene
  /// file's paths when created; code that builds the object may fill it instead.
  std::vector<std::shared_ptr<AudioClip>> gameAudioClips;

  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  /// Asks for a track; the switch happens late in the frame, so only the last request counts.
  void SwitchToTrackType(trackTypes aType);
  void GameStart() { SwitchToTrackType(trackTypes::Menu); }
  void MissionStart() { SwitchToTrackType(trackTypes::InGameLow); }
  void MissionEnteredActionMode() { SwitchToTrackType(trackTypes::InGameHigh); }
  void MissionExitedActionMode() { SwitchToTrackType(trackTypes::InGameLow); }
  void SmoothSwitchTrack();
  /// The player's music volume (0..1) on both sources; the switch between them only mutes.
  void SetMusicVolume(float volume);
  /// Lowers the music under a jingle for `seconds` of real time, then brings it back.
  void Duck(float seconds);
  bool ducked() const { return duckLeft_ > 0; }

  /// For a run that begins past the start scene (a level or the menu started directly): spawns
  /// the "AudioManager" template the start scene would have brought, unless a music object is
  /// already there. The level then asks it for its track as usual.
  static void EnsureMusic();

 private:
  // Scene field "gameAudioClips": clip paths under the assets folder.
  std::vector<std::string> gameAudioClipPaths_;
  /// Applies volume_, lowered while ducked.
  void ApplyVolume();
  float volume_ = 1;
  float duckLeft_ = 0;
};

}  // namespace cr
