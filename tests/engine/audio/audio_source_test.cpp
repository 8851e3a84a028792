/*
 * Checks AudioSource playback against game time: position, looping, pausing, volume, pitch, fades
 * and switching between two sources. Time moves when Frames steps the runtime, and at the
 * fixture's rate one frame at pitch 1 advances a source by 100 samples, so positions can be
 * compared as exact integers. Sources are made in code and started with Play, except in the last
 * test, where a scene file creates them and enabling starts one. The clips are generated tones or
 * files written on the spot.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace cr::testing {
namespace {

class AudioSourceTest : public AudioTest {
 protected:
  /// A source made in code: enabled at once, before any clip is set, so nothing plays on its own.
  AudioSource& NewSource(float clipSeconds = 1, bool loop = false) {
    // The reference stays usable because the object is left in the runtime for the rest of the
    // test.
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(Tone(clipSeconds));
    source.SetLoop(loop);
    return source;
  }
};

TEST_F(AudioSourceTest, PlaysByGameTimeAndStopRewinds) {
  AudioSource& source = NewSource();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.timeSamples(), 0);
  Frames(3);
  // 300 samples at 6,000 Hz are 0.05 s.
  EXPECT_EQ(source.timeSamples(), 3 * kFramesPerTick);
  EXPECT_NEAR(source.time(), 0.05f, 1e-5f);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.timeSamples(), 0) << "stop rewinds: the position must be read before";
  source.Play();
  Frames(1);
  EXPECT_EQ(source.timeSamples(), kFramesPerTick);
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAndALoopingOneWraps) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "once");
    AudioSource& source = NewSource(1, loop);
    source.Play();
    // A 1 s clip has 6,000 samples, or 60 frames, so 59 leave it one frame short of its end. Two
    // more make 6,100: the looping source wraps to 100, and the other has ended and reads 0.
    Frames(59);
    EXPECT_TRUE(source.isPlaying());
    Frames(2);
    EXPECT_EQ(source.isPlaying(), loop);
    EXPECT_EQ(source.timeSamples(), loop ? kFramesPerTick : 0);
  }
}

TEST_F(AudioSourceTest, APositionSetBeforePlayTakesEffectAtPlay) {
  AudioSource& source = NewSource();
  // A position set on a stopped source is a cue: it can be read back at once, waits while frames
  // pass, and becomes the starting point of the next Play.
  source.SetTimeSamples(1234);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.timeSamples(), 1234);
  Frames(2);
  EXPECT_EQ(source.timeSamples(), 1234) << "a cued source does not move";
  source.Play();
  EXPECT_EQ(source.timeSamples(), 1234);
  Frames(1);
  EXPECT_EQ(source.timeSamples(), 1234 + kFramesPerTick);

  source.SetTime(0.5f);
  EXPECT_EQ(source.timeSamples(), kRate / 2) << "a playing source jumps at once";
  source.Stop();
  source.Play();
  EXPECT_EQ(source.timeSamples(), 0) << "Stop drops the cue";

  source.SetTimeSamples(-5);
  EXPECT_EQ(source.timeSamples(), 0);
  // Positions count from 0, so the last one in a 6,000-sample clip is 5,999. A negative position
  // goes to 0 in the same way.
  source.SetTimeSamples(1'000'000);
  EXPECT_EQ(source.timeSamples(), kRate - 1) << "clamped to the clip's last frame";
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  AudioSource& source = NewSource();
  source.Play();
  Frames(2);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Frames that pass during the pause must not be caught up later: after UnPause one frame leads
  // from 200 to 300, not to 800.
  Frames(5);
  EXPECT_EQ(source.timeSamples(), 2 * kFramesPerTick);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  Frames(1);
  EXPECT_EQ(source.timeSamples(), 3 * kFramesPerTick);
}

TEST_F(AudioSourceTest, VolumeMuteAndPitchKeepTheirValues) {
  // Ten seconds, so the clip cannot run out during the test and be taken for an effect of mute or
  // pitch.
  AudioSource& source = NewSource(10);
  source.SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
  // Values outside 0 to 1 were clamped to the nearer end; this one lies inside and is the value
  // mute must preserve.
  source.SetVolume(0.4f);

  source.Play();
  source.SetMute(true);
  EXPECT_TRUE(source.mute());
  EXPECT_FLOAT_EQ(source.volume(), 0.4f) << "mute remembers the volume";
  Frames(2);
  EXPECT_TRUE(source.isPlaying()) << "a muted source keeps playing";
  EXPECT_EQ(source.timeSamples(), 2 * kFramesPerTick);
  source.SetMute(false);
  EXPECT_FLOAT_EQ(source.volume(), 0.4f);

  source.SetPitch(2);
  // The 200 samples already played are not rescaled. One frame at pitch 2 adds 200, which makes
  // 400.
  Frames(1);
  EXPECT_EQ(source.timeSamples(), 4 * kFramesPerTick) << "pitch 2 plays twice as fast from where it was";
  // Zero and negative pitches are replaced by the lowest allowed one, so playback cannot stand
  // still or run backwards.
  for (float refused : {-2.0f, 0.0f}) {
    source.SetPitch(refused);
    EXPECT_FLOAT_EQ(source.pitch(), AudioSource::kMinPitch);
  }
}

TEST_F(AudioSourceTest, ChangingTheClipStopsOnlyForADifferentOne) {
  AudioSource& source = NewSource();
  source.Play();
  Frames(1);
  // Setting the clip it already has must leave the playback alone, so callers may assign it again
  // without a check.
  source.SetClip(source.clip());
  EXPECT_TRUE(source.isPlaying());
  source.PlayOneShot(Tone(0.5f, "blip"), 0.5f);
  EXPECT_TRUE(source.isPlaying()) << "a one-shot plays over the clip";
  // The one-shot has its own playback, so the source's position still belongs to the main clip.
  EXPECT_EQ(source.timeSamples(), kFramesPerTick);
  source.SetClip(Tone(1, "other"));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.timeSamples(), 0);
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying()) << "nothing to play";
}

TEST_F(AudioSourceTest, AFadeLowersTheVolumeStopsAndPutsTheVolumeBack) {
  // Long and looping, so a stop in this test can come from the fade but not from the end of the
  // clip.
  AudioSource& source = NewSource(10, true);
  source.SetVolume(0.8f);
  source.Play();
  source.FadeOut(0.5f);
  // 15 frames are half of the 0.5 s fade, so the volume is half of 0.8. The tolerance leaves room
  // for the step in which the fade is applied.
  Frames(15);
  EXPECT_NEAR(source.volume(), 0.4f, 0.01f);
  EXPECT_TRUE(source.isPlaying());
  // 31 frames in total, one past the fade's 30, so the stop has happened even if rounding delays
  // it by a frame.
  Frames(16);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(source.fading());
  EXPECT_FLOAT_EQ(source.volume(), 0.8f) << "the next Play is heard at the volume it had";

  source.Play();
  source.FadeOut(1);
  Frames(30);
  // Halfway through a 60-frame fade. Play has to drop the fade and restore the volume, or the 60
  // frames that follow would run into the old stop.
  source.Play();
  EXPECT_FALSE(source.fading()) << "playing again ends the fade";
  EXPECT_FLOAT_EQ(source.volume(), 0.8f);
  Frames(60);
  EXPECT_TRUE(source.isPlaying());

  source.FadeOut(0);
  EXPECT_FALSE(source.isPlaying()) << "no time to fade: it stops at once";
  EXPECT_FLOAT_EQ(source.volume(), 0.8f);
}

TEST_F(AudioSourceTest, SwitchingSeamlesslyLandsOnTheSamePosition) {
  GameObject& music = GameObject::Create("Music");
  auto& low = music.AddComponent<AudioSource>();
  auto& high = music.AddComponent<AudioSource>();
  low.SetLoop(true);
  high.SetLoop(true);
  // The source that is not heard starts muted, since the switch works by exchanging the mute flags
  // while both keep running.
  high.SetMute(true);
  low.SetClip(Tone(10, "low"));
  low.Play();
  Frames(40);

  high.SetClip(Tone(10, "high"));
  // The first source is at 4,000 samples after 40 frames. The second has a clip but has not been
  // played, so the switch must also start it, at that position.
  SwitchSeamlessly(low, high);
  EXPECT_TRUE(high.isPlaying());
  EXPECT_NEAR(high.timeSamples(), low.timeSamples(), 1);
  EXPECT_FALSE(high.mute());
  EXPECT_TRUE(low.mute());
  EXPECT_TRUE(low.isPlaying()) << "the old variant runs on silently";

  Frames(7);
  // 40 + 7 = 47 frames, so both should be near 4,700. One sample of tolerance allows for rounding
  // when the position is carried over.
  EXPECT_NEAR(high.timeSamples(), 47 * kFramesPerTick, 1);
  EXPECT_NEAR(low.timeSamples(), high.timeSamples(), 1);

  // Back to the variant that kept running: it only jumps.
  low.SetClip(low.clip());
  SwitchSeamlessly(high, low);
  EXPECT_FALSE(low.mute());
  EXPECT_TRUE(high.mute());
  Frames(3);
  EXPECT_NEAR(low.timeSamples(), 50 * kFramesPerTick, 1);
  EXPECT_NEAR(high.timeSamples(), low.timeSamples(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  // Both files must exist before LoadScene, which reads the scene and resolves the clip paths in
  // it.
  WriteSound("audio/loop.wav", std::vector<std::int16_t>(kRate), 1, kRate);
  WriteAsset("scenes/Level.json", R"({"objects": [{"name": "Radio", "components": [
      {"type": "AudioSource", "fields": {"clip": "audio/loop.wav", "loop": true, "volume": 0.5, "pitch": -1}},
      {"type": "AudioSource", "fields": {"clip": "audio/loop.wav", "playOnAwake": false}}]}]})");
  runtime->LoadScene("Level");
  GameObject* radio = GameObject::Find("Radio");
  ASSERT_NE(radio, nullptr);
  // The sources come in the order of the scene file, so the first is the one that leaves
  // playOnAwake at its default.
  const std::vector<AudioSource*> sources = radio->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  AudioSource& awake = *sources[0];
  ASSERT_NE(awake.clip(), nullptr);
  EXPECT_EQ(awake.clip()->name(), "audio/loop.wav");
  EXPECT_EQ(awake.clip(), sources[1]->clip());
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_TRUE(awake.loop());
  EXPECT_FLOAT_EQ(awake.volume(), 0.5f);
  EXPECT_FLOAT_EQ(awake.pitch(), AudioSource::kMinPitch) << "a file's negative pitch is refused too";
  EXPECT_FALSE(sources[1]->isPlaying());

  // The pitch from the file was raised to the minimum. At 1 the source moves well away from 0, so
  // the zero read after disabling shows a real rewind.
  awake.SetPitch(1);
  Frames(3);
  radio->SetActive(false);
  EXPECT_FALSE(awake.isPlaying());
  EXPECT_EQ(awake.timeSamples(), 0);
  {
    LogCapture log;
    // Play on a disabled source is refused with a log line instead of being kept for later.
    awake.Play();
    EXPECT_FALSE(awake.isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));
  }
  // Enabling starts the clip again from the beginning; the position from before the object was
  // disabled is not resumed.
  radio->SetActive(true);
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_EQ(awake.timeSamples(), 0);
}

}  // namespace
}  // namespace cr::testing
