#include "game/common/audio_manager.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/common/player_settings.h"

namespace cr {
namespace {

// A music object set up without its sources reports it at each use instead of crashing the caller.
constexpr const char* kTwoSources = "AudioManager needs two audio sources on its object";

AudioSource& Use(const ObjectRef<AudioSource>& source) {
  if (!source) throw std::logic_error(kTwoSources);
  return *source;
}

}  // namespace

void AudioManager::OnCreate() {
  // Its sources, on the same object, never start in a discarded copy: no second tune for a frame.
  if (Runtime::Current().DiscardSecondCopy(*this)) return;
  DontDestroyOnLoad(gameObject());
  for (const std::string& path : gameAudioClipPaths_) gameAudioClips.push_back(AudioClip::Load(path));
  for (AudioSource* source : gameObject().GetComponents<AudioSource>()) audioSources.emplace_back(source);
  if (audioSources.size() < 2) throw std::logic_error(kTwoSources);
  audioSources[0]->SetMute(true);
  audioSources[1]->SetMute(false);
  nextSource = audioSources[0];
  currentSource = audioSources[1];
  SetMusicVolume(PlayerSettings::musicVolume());
}

void AudioManager::SetMusicVolume(float volume) {
  volume_ = volume;
  ApplyVolume();
}

void AudioManager::Duck(float seconds) {
  duckLeft_ = seconds;
  ApplyVolume();
}

void AudioManager::OnUpdate() {
  if (duckLeft_ <= 0) return;
  duckLeft_ -= Time::unscaledDeltaTime();
  if (duckLeft_ <= 0) ApplyVolume();
}

void AudioManager::ApplyVolume() {
  // A quarter of the level: the jingle is heard clearly and the tune is not lost.
  constexpr float kDuckedShare = 0.25f;
  const float volume = duckLeft_ > 0 ? volume_ * kDuckedShare : volume_;
  for (const ObjectRef<AudioSource>& source : audioSources) Use(source).SetVolume(volume);
}

void AudioManager::EnsureMusic() {
  if (!GameObject::Find("AudioManager")) Runtime::Current().Spawn("AudioManager", {0, 0, 0});
}

void AudioManager::OnLateUpdate() {
  if (currentClip != nextClip) SmoothSwitchTrack();
}

void AudioManager::SwitchToTrackType(trackTypes aType) {
  currentClip = Use(currentSource).clip();
  if (Use(audioSources[0]).mute()) {
    currentSource = audioSources[1];
    nextSource = audioSources[0];
  } else {
    currentSource = audioSources[0];
    nextSource = audioSources[1];
  }
  nextClip = gameAudioClips.at(static_cast<std::size_t>(aType));
}

void AudioManager::SmoothSwitchTrack() {
  currentClip = nextClip;
  // One mixer update for the clip change and the switch, so nothing is heard in between.
  AudioDevice::Batch batch;
  Use(nextSource).SetClip(nextClip);
  SwitchSeamlessly(Use(currentSource), Use(nextSource));
  std::swap(currentSource, nextSource);
}

void AudioManager::Bind(TypeBuilder<AudioManager>& type) {
  type.Field("gameAudioClips", &Self::gameAudioClipPaths_, AssetKind::Sound);
  CR_METHODS(type, GameStart, MissionStart, MissionEnteredActionMode, MissionExitedActionMode);
}

}  // namespace cr
