#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr::testing {
namespace {

// Runs in a fresh process where no output can open; returns what went wrong, or null.
const char* PlayWithoutADevice() {
  setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  Log::SetEcho(false);
  if (AudioDevice::Open()) return "a device opened";
  RegisterAudioTypes(TypeRegistry::Current());
  Runtime runtime;
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.SetClip(std::make_shared<AudioClip>("tone", std::vector<std::int16_t>(6000), 1, 6000));
  source.SetVolume(0.3f);
  source.SetMute(true);
  source.SetTimeSamples(50);
  source.Play();
  if (!source.isPlaying()) return "not playing";
  runtime.RunFrames(2);
  if (source.timeSamples() != 250) return "position does not follow game time";
  SwitchSeamlessly(source, source);
  source.Pause();
  runtime.RunFrames(2);
  if (source.isPlaying() || source.timeSamples() != 250) return "pause lost";
  if (!source.mute() || source.volume() != 0.3f) return "mute or volume lost";
  source.UnPause();
  runtime.RunFrames(60);
  if (source.isPlaying()) return "did not end";
  return nullptr;
}

TEST(SilentAudioDeathTest, WithoutADeviceSourcesKeepTheirLogicalState) {
  // A re-executed process, so that this one's device (already open on the null backend) is not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const char* failure = PlayWithoutADevice();
        if (failure) std::fprintf(stderr, "%s\n", failure);
        std::exit(failure ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace cr::testing
