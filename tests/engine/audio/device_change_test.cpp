// The output closing and another opening (a headset unplugged, then a device back): playing
// sources go on by the game clock meanwhile and take up the new output where they are.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_device_watch.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr::testing {
namespace {

/// How many OpenAL sources of the current context are playing, of the first hundred names.
int PlayingVoices() {
  int playing = 0;
  for (ALuint id = 1; id < 100; ++id) {
    if (!alIsSource(id)) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    playing += state == AL_PLAYING;
  }
  return playing;
}

TEST(AudioDeviceChange, APlayingSourceTakesUpTheNextOutputWhereTheClockHasIt) {
  ASSERT_TRUE(AudioDevice::Open()) << "the tests run on OpenAL's null backend";
  RegisterAudioTypes(TypeRegistry::Current());
  Runtime runtime;
  AudioDeviceWatch watch;
  runtime.AddModule(watch);
  auto& music = GameObject::Create("Music").AddComponent<AudioSource>();
  music.SetClip(std::make_shared<AudioClip>("tone", std::vector<std::int16_t>(48000), 1, 6000));  // 8 s
  music.SetLoop(true);
  auto& effect = GameObject::Create("Effect").AddComponent<AudioSource>();
  effect.SetClip(std::make_shared<AudioClip>("click", std::vector<std::int16_t>(600), 1, 6000));
  music.Play();
  effect.Play();  // 0.1 s: over before the output changes, its clip's buffer made on the old one
  runtime.RunFrames(30);
  ASSERT_FALSE(effect.isPlaying());
  // The null backend mixes in real time, so the effect's voice may still run: count from here.
  ASSERT_GE(PlayingVoices(), 1);
  const unsigned before = AudioDevice::generation();

  ASSERT_TRUE(AudioDevice::Reopen());
  EXPECT_NE(AudioDevice::generation(), before);
  EXPECT_EQ(PlayingVoices(), 0) << "a new output starts with nothing";
  runtime.RunFrames(30);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(PlayingVoices(), 1) << "the music plays on the new output, the stopped effect does not";
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  runtime.RunFrames(1);
  EXPECT_EQ(PlayingVoices(), 2) << "a clip whose buffer was made on the old output plays on the new one";
}

}  // namespace
}  // namespace cr::testing
