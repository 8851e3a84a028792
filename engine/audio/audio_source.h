#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cr {

class AudioClip;
class AudioStream;
class TypeRegistry;

/// Plays an AudioClip through an OpenAL source. Scene fields: `clip` (path under the assets folder,
/// "audio/engine_idle.wav"), `playOnAwake` (true), `loop` (false), `mute` (false), `volume` (0..1, 1),
/// `pitch` (1).
///
/// Nothing is loaded or opened before it is needed: a source that does not play on awake reads its
/// clip and takes an OpenAL voice (opening the output device) at its first Play. Streamed clips
/// are decoded a block at a time while they play.
///
/// Where the position comes from: with a real output device, isPlaying and the position are the
/// mixer's. When audio is silent (no device) or runs on the null backend they follow the game clock:
/// the position advances by game time × pitch from Play, so headless runs are deterministic and game
/// logic sees the same source states with or without sound. When the output goes away the source
/// goes on by the game clock, silently; when one comes back it plays on there (AudioDevice::Poll).
class AudioSource : public Component {
 public:
  CR_COMPONENT(AudioSource, Component);

  /// OpenAL refuses negative pitches; any pitch below this is raised to it.
  static constexpr float kMinPitch = 0.01f;

  AudioSource();
  ~AudioSource() override;

  /// Plays when `playOnAwake` is set and there is a clip.
  void OnEnable() override;
  /// Stops everything and frees the OpenAL sources (as destruction does).
  void OnDisable() override;
  /// Tops up a streamed clip's queue; moves a fade on.
  void OnUpdate() override;

  /// Plays the clip from the position set with SetTimeSamples/SetTime since the last Play or Stop,
  /// else from the start; a playing source jumps there without restarting its voice. Ignored without
  /// a clip, and (with a warning) while disabled.
  void Play();
  /// Stops the clip and the one-shots; the position goes back to 0, so read it first to keep it.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever the source plays, at volume × volumeScale and the source's
  /// pitch; does not change isPlaying or the position. Stop and disabling end it.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

  /// Lowers the volume to 0 over `seconds` of game time, then stops and puts the volume back for
  /// the next Play. A Play or SetVolume meanwhile ends the fade; 0 or less stops at once.
  void FadeOut(float seconds);
  /// A fade is under way.
  bool fading() const { return fadeLength_ > 0; }

  /// Playing and not paused; false once a non-looping clip has reached its end.
  bool isPlaying() const;
  /// Position in sample frames: the playing (or paused) one, else the one Play will start from.
  int timeSamples() const;
  /// Moves a playing or paused source at once; in every state also where the next Play starts.
  /// Clamped to the clip.
  void SetTimeSamples(int frame);
  /// The position in seconds.
  float time() const;
  void SetTime(float seconds);

  /// Reads the clip named by the scene's path on first use.
  const std::shared_ptr<AudioClip>& clip() const;
  /// A different clip (or none) stops the source first; one-shots go on.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  /// Clamped to 0..1 (OpenAL would clamp a higher gain anyway).
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// Playback rate; below kMinPitch becomes kMinPitch.
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  /// Silences (gain 0) without forgetting the volume; playback goes on.
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

 private:
  enum class State { Stopped, Playing, Paused };
  struct Playhead {
    State state;
    double frame;
  };
  struct OneShot {
    unsigned int source;
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
  };

  /// Takes the OpenAL voice on first use; false when audio is silent.
  bool Voice();
  /// Drops, without a word to OpenAL, a voice made on an output that has closed since.
  void ForgetStaleVoice();
  /// After the output closed or opened: a playing source takes up the new one (AudioDevice).
  void FollowDevice();
  /// Puts a playing or paused voice at `frame`; a stream restarts only when the frame is not
  /// already queued.
  void MoveVoice(int frame);
  void ApplyLoop();
  bool MixerDriven() const;
  Playhead Now() const;
  void Settle();
  void StopClip();
  void StopOneShots(bool onlyFinished);
  void ApplyGain();
  void Release();

  // Scene fields.
  std::string clipPath_;
  bool playOnAwake_ = true;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  float pitch_ = 1;

  mutable std::shared_ptr<AudioClip> clip_;
  unsigned int source_ = 0;
  // AudioDevice::generation when the voice was made, and when the source last looked.
  unsigned voiceGeneration_ = 0;
  unsigned followedGeneration_ = 0;
  std::unique_ptr<AudioStream> stream_;
  bool bufferAttached_ = false;
  State state_ = State::Stopped;
  // Game-clock mode: the frame reached at game time `since_` (playing) or held (paused).
  double position_ = 0;
  double since_ = 0;
  // Where the next Play starts; -1 for the clip's start.
  int cue_ = -1;
  std::vector<OneShot> oneShots_;
  // A fade: its whole length, the time left and the volume it started from.
  float fadeLength_ = 0;
  float fadeLeft_ = 0;
  float fadeVolume_ = 0;
};

/// Switches between variants of one piece of music without a gap: `to` (already holding its clip)
/// takes `from`'s sample position, plays and is unmuted while `from` is muted, all in one mixer update;
/// `from` keeps running silently. When `to` already plays its clip it only jumps, which is also how the
/// dip of a fresh start is avoided: OpenAL Soft 1.19 fades a newly started voice in over 1,024 frames,
/// so sources that keep running muted switch back cleanly.
void SwitchSeamlessly(AudioSource& from, AudioSource& to);

}  // namespace cr
