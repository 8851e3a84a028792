/*
 * Plays a clip through one lasting OpenAL source, and each one-shot through a source of its own,
 * while keeping a logical state that works without a mixer. Play obtains the source through Voice
 * and records state_, position_ and since_; Now then reads the playhead from the mixer, or
 * computes it from those three and the game clock. OnUpdate picks up output changes, refills a
 * stream and moves a fade on. A source name is valid only for the AudioDevice generation it was
 * made under, so methods call ForgetStaleVoice before using source_.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {
// Sums of 1/60 s fall just short of whole sample frames; a millionth of a frame keeps them on the frame.
constexpr double kDrift = 1e-6;

// Also turns NaN into the minimum.
float ValidPitch(float pitch) { return pitch >= AudioSource::kMinPitch ? pitch : AudioSource::kMinPitch; }

double GameClock() { return Runtime::HasCurrent() ? Runtime::Current().clock().time : 0.0; }

// An empty clip gives 0, not -1, which cue_ would take to mean that no start was set.
int LastFrame(const AudioClip& clip) { return std::max(0, clip.samples() - 1); }

unsigned int NewSource() {
  if (!AudioDevice::Open()) return 0;
  // Clears any earlier error, so that the check below sees only what alGenSources reports.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("audio: out of OpenAL sources, a sound stays silent");
    return 0;
  }
  // A 2D game: every source sits on the listener, so nothing is panned or attenuated by distance.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  return id;
}

void DeleteSource(unsigned int id) {
  if (!id || !AudioDevice::IsOpen()) return;
  alSourceStop(id);
  alDeleteSources(1, &id);
}
}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() { Release(); }

void AudioSource::OnEnable() {
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  pitch_ = ValidPitch(pitch_);
  // A component earlier on the object may have started this one already; it keeps playing.
  if (state_ == State::Playing) return;
  if (playOnAwake_ && clip()) Play();
}

void AudioSource::OnDisable() { Release(); }

void AudioSource::OnUpdate() {
  FollowDevice();
  if (stream_ && state_ == State::Playing) stream_->Refill();
  if (!fading()) return;
  // Counted in game time. The volume falls in a straight line: from 0.8 over 2 s, with 0.5 s left,
  // it is 0.8 × 0.5 / 2 = 0.2. volume_ is written directly because SetVolume would end the fade.
  fadeLeft_ -= Time::deltaTime();
  if (fadeLeft_ > 0) {
    volume_ = fadeVolume_ * fadeLeft_ / fadeLength_;
    ApplyGain();
    return;
  }
  // Stopping comes first, so the restored volume is not heard; SetVolume also clears the fade.
  Stop();
  SetVolume(fadeVolume_);
}

void AudioSource::FadeOut(float seconds) {
  // During a fade volume_ is already lowered, so a second FadeOut keeps the volume saved by the
  // first.
  if (!fading()) fadeVolume_ = volume_;
  if (seconds <= 0 || !isPlaying()) {
    Stop();
    SetVolume(fadeVolume_);
    return;
  }
  fadeLength_ = fadeLeft_ = seconds;
}

const std::shared_ptr<AudioClip>& AudioSource::clip() const {
  // A failed load leaves clip_ null, so the next call tries the path again.
  if (!clip_ && !clipPath_.empty()) clip_ = AudioClip::Load(clipPath_);
  return clip_;
}

bool AudioSource::Voice() {
  ForgetStaleVoice();
  if (source_) return true;
  source_ = NewSource();
  // Read after NewSource, which may open the output and so change the generation; an earlier
  // reading would make the new voice look stale at once.
  voiceGeneration_ = AudioDevice::generation();
  if (!source_) return false;
  ApplyGain();
  alSourcef(source_, AL_PITCH, pitch_);
  ApplyLoop();
  return true;
}

void AudioSource::ApplyLoop() {
  ForgetStaleVoice();
  if (!source_) return;
  // A stream loops in its decoder; a looping source would replay its queue instead.
  const bool streamed = clip_ && clip_->streamed();
  alSourcei(source_, AL_LOOPING, loop_ && !streamed ? AL_TRUE : AL_FALSE);
  if (stream_) stream_->SetLoop(loop_);
}

void AudioSource::Release() {
  ForgetStaleVoice();
  StopClip();
  StopOneShots(false);
  // The stream was made on source_, so it goes before that source is deleted.
  stream_.reset();
  DeleteSource(source_);
  source_ = 0;
  bufferAttached_ = false;
}

bool AudioSource::MixerDriven() const {
  return source_ && voiceGeneration_ == AudioDevice::generation() && !AudioDevice::UsesGameClock();
}

// state_, position_ and since_ survive, which lets Now carry on by the game clock after the voice
// is dropped.
void AudioSource::ForgetStaleVoice() {
  if (!source_ || voiceGeneration_ == AudioDevice::generation()) return;
  // Its context is gone: nothing to stop or delete, and the numbers may be reused by the next one.
  if (stream_) stream_->Abandon();
  stream_.reset();
  source_ = 0;
  bufferAttached_ = false;
  oneShots_.clear();
}

void AudioSource::FollowDevice() {
  const unsigned now = AudioDevice::generation();
  if (followedGeneration_ == now) return;
  followedGeneration_ = now;
  ForgetStaleVoice();
  // Playing or paused when an output turns up: the clip goes on there from where the game clock has it.
  if (source_ || state_ == State::Stopped || !clip_ || !AudioDevice::IsOpen()) return;
  // With no voice, Now answers from the game clock. Its frame becomes the cue that Play starts
  // from on the new output, and a clip that would have ended during the silence is settled as
  // stopped instead.
  const Playhead at = Now();
  if (at.state == State::Stopped) {
    Settle();
    return;
  }
  const bool paused = state_ == State::Paused;
  cue_ = static_cast<int>(at.frame);
  state_ = State::Stopped;
  Play();
  if (paused) Pause();
}

AudioSource::Playhead AudioSource::Now() const {
  if (state_ == State::Stopped || !clip_) return {State::Stopped, cue_ >= 0 ? static_cast<double>(cue_) : 0.0};
  if (MixerDriven() && stream_) {
    if (stream_->Ended()) return {State::Stopped, 0.0};
    return {state_, static_cast<double>(stream_->Position())};
  }
  if (MixerDriven()) {
    ALint alState = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &alState);
    // state_ may still say Playing here; this method is const, so Settle records the end later.
    if (alState != AL_PLAYING && alState != AL_PAUSED) return {State::Stopped, 0.0};  // ran to its end
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return {state_, static_cast<double>(offset)};
  }
  if (state_ == State::Paused) return {State::Paused, position_};
  // Half a second at pitch 2 on a 44,100 Hz clip adds 0.5 × 2 × 44,100 = 44,100 frames to
  // position_.
  double frame = position_ + (GameClock() - since_) * pitch_ * clip_->frequency() + kDrift;
  const double end = clip_->samples();
  if (loop_ && end > 0) {
    frame = std::fmod(frame, end);
  } else if (frame >= end) {
    return {State::Stopped, 0.0};
  }
  return {State::Playing, frame};
}

// Folds the time played so far into position_, so that a change of pitch, loop or position starts
// from where the source is now; notices a clip that has ended by itself.
void AudioSource::Settle() {
  const Playhead now = Now();
  if (now.state == State::Stopped && state_ != State::Stopped) {
    state_ = State::Stopped;
    position_ = 0;
    cue_ = -1;
  } else if (state_ == State::Playing) {
    // Now's clock path added kDrift, so it comes off again, or repeated calls would add it up. The
    // mixer path adds none, hence the floor at 0.
    position_ = std::max(0.0, now.frame - kDrift);
    since_ = GameClock();
  }
}

void AudioSource::Play() {
  if (!clip()) return;
  if (!isActiveAndEnabled()) {
    Log::Warning(gameObject().name + ": cannot play a disabled audio source");
    return;
  }
  if (fading()) SetVolume(fadeVolume_);
  // The cue may have been set before the clip was loaded, when it could not be limited: 5000 on a
  // 3000-frame clip becomes 2999.
  const int start = cue_ >= 0 ? std::min(cue_, LastFrame(*clip_)) : 0;
  cue_ = -1;
  if (Voice()) {
    ApplyLoop();
    ALint alState = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &alState);
    if (clip_->streamed()) {
      if (!stream_) stream_ = std::make_unique<AudioStream>(clip_->file(), source_);
      if (alState == AL_PLAYING && state_ == State::Playing) {
        MoveVoice(start);
      } else {
        stream_->Start(start, loop_);
        alSourcePlay(source_);
      }
    } else if (alState == AL_PLAYING && bufferAttached_) {
      // Restarting the voice would fade it in again; a jump keeps it running.
      alSourcei(source_, AL_SAMPLE_OFFSET, start);
    } else {
      if (!bufferAttached_) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->Buffer()));
        bufferAttached_ = true;
      }
      alSourcei(source_, AL_SAMPLE_OFFSET, start);
      alSourcePlay(source_);
    }
  }
  // Reached without a voice too: a silent source counts as playing and its position follows the
  // game clock.
  state_ = State::Playing;
  position_ = start;
  since_ = GameClock();
}

void AudioSource::MoveVoice(int frame) {
  ForgetStaleVoice();
  if (!source_) return;
  if (!stream_) {
    alSourcei(source_, AL_SAMPLE_OFFSET, frame);
    return;
  }
  if (stream_->JumpWithinQueue(frame)) return;
  stream_->Start(frame, loop_);
  // A paused stream is refilled at the new frame but left for UnPause to start.
  if (state_ == State::Playing) alSourcePlay(source_);
}

void AudioSource::StopClip() {
  ForgetStaleVoice();
  if (source_ && AudioDevice::IsOpen()) alSourceStop(source_);
  state_ = State::Stopped;
  position_ = 0;
  cue_ = -1;
}

void AudioSource::Stop() {
  StopClip();
  StopOneShots(false);
}

void AudioSource::Pause() {
  // Fixes position_ at this moment and turns a clip that has run out into Stopped, which the next
  // line then leaves alone.
  Settle();
  if (state_ != State::Playing) return;
  ForgetStaleVoice();
  if (source_) alSourcePause(source_);
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  ForgetStaleVoice();
  if (source_) alSourcePlay(source_);
  state_ = State::Playing;
  // Restarts the clock reading so that the time spent paused is not added to position_.
  since_ = GameClock();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  // The voice is needed although the shot gets its own source: ApplyGain and SetPitch return early
  // without source_ and would not reach the shot.
  if (!clip || !isActiveAndEnabled() || !Voice()) return;
  if (clip->streamed()) {
    Log::Warning(gameObject().name + ": " + clip->name() + " is streamed and cannot play as a one-shot");
    return;
  }
  // Finished shots are freed here or by Stop and Release; OnUpdate does not look for them.
  StopOneShots(true);
  const unsigned int buffer = clip->Buffer();
  const unsigned int id = buffer ? NewSource() : 0;
  if (!id) return;
  const OneShot shot{id, std::move(clip), std::max(0.0f, volumeScale)};
  alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(id, AL_GAIN, mute_ ? 0.0f : volume_ * shot.volumeScale);
  alSourcef(id, AL_PITCH, pitch_);
  alSourcePlay(id);
  oneShots_.push_back(shot);
}

void AudioSource::StopOneShots(bool onlyFinished) {
  // Empties the list if the output has changed, so no name from a closed context is queried or
  // deleted below.
  ForgetStaleVoice();
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    if (onlyFinished && AudioDevice::IsOpen()) {
      ALint alState = AL_STOPPED;
      alGetSourcei(shot.source, AL_SOURCE_STATE, &alState);
      if (alState == AL_PLAYING) return false;
    }
    DeleteSource(shot.source);
    return true;
  });
}

bool AudioSource::isPlaying() const { return Now().state == State::Playing; }

int AudioSource::timeSamples() const { return static_cast<int>(Now().frame); }

void AudioSource::SetTimeSamples(int frame) {
  frame = std::max(0, frame);
  if (clip_) frame = std::min(frame, LastFrame(*clip_));
  // Must precede the cue: for a clip that has run out, Settle resets cue_ to -1 and would wipe the
  // new one.
  Settle();
  cue_ = frame;
  if (state_ == State::Stopped) return;
  MoveVoice(frame);
  position_ = frame;
  since_ = GameClock();
}

float AudioSource::time() const { return clip_ ? static_cast<float>(Now().frame / clip_->frequency()) : 0.0f; }

// Loads the clip if necessary, since the frame depends on its rate: 1.5 s at 44,100 Hz is frame
// 66,150.
void AudioSource::SetTime(float seconds) {
  if (clip()) SetTimeSamples(static_cast<int>(std::lround(static_cast<double>(seconds) * clip_->frequency())));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  StopClip();  // forgets a stale voice first
  stream_.reset();
  // OpenAL refuses a buffer change on a playing or paused source, so StopClip has to come before
  // this.
  if (source_ && bufferAttached_) alSourcei(source_, AL_BUFFER, 0);
  bufferAttached_ = false;
  clip_ = std::move(clip);
  clipPath_ = clip_ ? clip_->name() : std::string();
}

void AudioSource::SetVolume(float volume) {
  fadeLength_ = fadeLeft_ = 0;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioSource::ApplyGain() {
  ForgetStaleVoice();
  if (!source_) return;
  // OpenAL has no mute: gain 0, with the volume kept for unmuting.
  alSourcef(source_, AL_GAIN, mute_ ? 0.0f : volume_);
  for (const OneShot& shot : oneShots_) alSourcef(shot.source, AL_GAIN, mute_ ? 0.0f : volume_ * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
  // Time played so far must count at the old pitch. At 44,100 Hz, one second at pitch 1 and one at
  // 2 make 132,300 frames; without this both would count at 2, giving 176,400.
  Settle();
  pitch_ = ValidPitch(pitch);
  ForgetStaleVoice();
  if (!source_) return;
  alSourcef(source_, AL_PITCH, pitch_);
  for (const OneShot& shot : oneShots_) alSourcef(shot.source, AL_PITCH, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  // Folds the position under the old setting. A looping 1000-frame clip that has run 2500 frames
  // settles at 500; otherwise turning the loop off would find 2500 past the end and report it
  // stopped.
  Settle();
  loop_ = loop;
  ApplyLoop();
}

void SwitchSeamlessly(AudioSource& from, AudioSource& to) {
  // Switching a source to itself would end with it muted.
  if (&from == &to) return;
  AudioDevice::Batch batch;
  to.SetTimeSamples(from.timeSamples());
  to.Play();
  to.SetMute(false);
  from.SetMute(true);
}

// Fields are bound directly, past the setters, so OnEnable brings volume and pitch into range
// before playing.
void AudioSource::Bind(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &Self::clipPath_, AssetKind::Sound);
  type.Field("playOnAwake", &Self::playOnAwake_);
  type.Field("loop", &Self::loop_);
  type.Field("mute", &Self::mute_);
  type.Field("volume", &Self::volume_);
  type.Field("pitch", &Self::pitch_);
  CR_METHODS(type, Play, Stop, Pause, UnPause);
}

}  // namespace cr
