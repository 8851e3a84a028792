/*
 * Tests streamed sound at two levels: an AudioStream fed by hand on a raw OpenAL source, and
 * AudioSource components advanced by game frames. The fixture first writes two files long enough
 * to be streamed. The low-level test depends on real playback time, so it holds the source paused
 * and compares positions with a tolerance. The looping and switching test compares exact sample
 * positions, because a component's position follows game time.
 */
#include "engine/audio/audio_stream.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace cr::testing {
namespace {

class AudioStreamTest : public AudioTest {
 protected:
  // Longer than AudioClip::kStreamLongerThan, so Load streams it.
  static constexpr int kLongSeconds = 32;
  // At 6,000 Hz this is 32 * 6,000 = 192,000 frames; the files are mono, so it is also the number
  // of samples.
  static constexpr int kLongFrames = kLongSeconds * kRate;
  // Frames expected in one queued buffer. The jump limits below are computed from it, so it has to
  // match the block size the stream really uses.
  static constexpr int kBlock = 16384;
  // What the null backend may mix between a play and the pause that follows it (0.1 s).
  static constexpr int kSlack = kRate / 10;

  // Both files hold the same samples under different names, which gives the switching test two
  // separate clips of equal length.
  AudioStreamTest() {
    std::vector<std::int16_t> pcm(kLongFrames);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(i % 1000);
    WriteSound("audio/long.wav", pcm, 1, kRate);
    WriteSound("audio/long_b.wav", pcm, 1, kRate);
  }

  // The count covers buffers already played but not yet unqueued as well as those still waiting.
  // It stays 0 if OpenAL rejects the query.
  static ALint Queued(unsigned int source) {
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    return queued;
  }
};

TEST_F(AudioStreamTest, LongFilesAreStreamedAndShortOnesDecoded) {
  WriteSound("audio/short.wav", std::vector<std::int16_t>(2 * kRate), 1, kRate);
  const std::shared_ptr<AudioClip> longClip = AudioClip::Load("audio/long.wav");
  const std::shared_ptr<AudioClip> shortClip = AudioClip::Load("audio/short.wav");
  ASSERT_TRUE(longClip && shortClip);
  EXPECT_TRUE(longClip->streamed());
  EXPECT_TRUE(longClip->data().empty()) << "nothing of a streamed clip is held in memory";
  EXPECT_EQ(longClip->samples(), kLongFrames);
  EXPECT_EQ(longClip->frequency(), kRate);
  EXPECT_FALSE(shortClip->streamed());
  EXPECT_EQ(shortClip->data().size(), static_cast<std::size_t>(2 * kRate));
}

TEST_F(AudioStreamTest, QueuesAheadJumpsWithinWhatIsQueuedAndWrapsWhenLooping) {
  // OpenAL calls need a current context, so the device must be open before the source is
  // generated.
  ASSERT_TRUE(AudioDevice::Open());
  ALuint source = 0;
  alGenSources(1, &source);
  {
    // The inner scope ends the stream while its source still exists; the source is deleted only
    // after that.
    AudioStream stream(assets / "audio/long.wav", source);
    // Held paused so that the mixer, running in real time, barely moves it while it is looked at.
    const auto startPaused = [&](int frame, bool loop) {
      stream.Start(frame, loop);
      alSourcePlay(source);
      alSourcePause(source);
    };
    const auto refill = [&](int frames) {
      for (int i = 0; i < frames; ++i) stream.Refill();
    };
    startPaused(1000, false);
    EXPECT_EQ(Queued(source), 1) << "a start decodes one block";
    // The single block covers frames 1,000 to 17,383, so 17,384 is the first frame outside it.
    EXPECT_FALSE(stream.JumpWithinQueue(1000 + kBlock));
    // Five refills for three free places: the queue must stop growing at four blocks.
    refill(5);
    EXPECT_EQ(Queued(source), 4) << "the others follow, one a frame";
    EXPECT_NEAR(stream.Position(), 1000, kSlack);
    // Four blocks reach from 1,000 to 66,535. Frame 50,152 opens the fourth block, while 66,536 is
    // one past the end and 999 one before the start.
    EXPECT_TRUE(stream.JumpWithinQueue(1000 + 3 * kBlock));
    EXPECT_NEAR(stream.Position(), 1000 + 3 * kBlock, kSlack);
    EXPECT_FALSE(stream.JumpWithinQueue(1000 + 4 * kBlock)) << "not decoded yet";
    EXPECT_FALSE(stream.JumpWithinQueue(999)) << "already gone";

    // Near the end: once only the rest of the file, looping whole blocks that wrap to the start.
    stream.Start(kLongFrames - 100, false);
    refill(3);
    // The first block already holds the last 100 frames, so without looping the refills have
    // nothing left to add.
    EXPECT_EQ(Queued(source), 1);
    startPaused(kLongFrames - 100, true);
    refill(3);
    EXPECT_EQ(Queued(source), 4);
    // Playback began 100 frames before the end, so frame 50 lies 150 frames into the queue
    // although its number is lower than the start frame.
    EXPECT_TRUE(stream.JumpWithinQueue(50)) << "the start of the file follows its end in the queue";
    EXPECT_NEAR(stream.Position(), 50, kSlack);
    EXPECT_FALSE(stream.Ended());

    stream.Start(kLongFrames - 60, false);
    alSourcePlay(source);
    // The null backend mixes in real time: 60 frames at 6,000 Hz are gone within 10 ms.
    for (int wait = 0; wait < 100 && !stream.Ended(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      stream.Refill();
    }
    EXPECT_TRUE(stream.Ended());
  }
  alDeleteSources(1, &source);
}

TEST_F(AudioStreamTest, AStreamedSourcePlaysLoopsAndSwitchesLikeADecodedOne) {
  GameObject& music = GameObject::Create("Music");
  auto& calm = music.AddComponent<AudioSource>();
  auto& action = music.AddComponent<AudioSource>();
  for (AudioSource* source : {&calm, &action}) source->SetLoop(true);
  calm.SetClip(AudioClip::Load("audio/long.wav"));
  action.SetClip(AudioClip::Load("audio/long_b.wav"));
  action.SetMute(true);
  ASSERT_TRUE(calm.clip()->streamed());

  calm.Play();
  // 31 seconds of frames at 100 samples each bring the position to 186,000, one second before the
  // end.
  Frames(60 * (kLongSeconds - 1));
  EXPECT_EQ(calm.timeSamples(), (kLongSeconds - 1) * kRate);
  // The switch must hand over both the position and the audible role: the target takes the same
  // sample and the mute flags swap.
  SwitchSeamlessly(calm, action);
  EXPECT_EQ(action.timeSamples(), calm.timeSamples());
  EXPECT_TRUE(calm.mute());
  EXPECT_FALSE(action.mute());

  // Two more seconds give 186,000 + 12,000 = 198,000, which wraps at 192,000 to 6,000, exactly one
  // second into the file. The muted source has to keep pace so that it can be switched back to.
  Frames(60 * 2);
  EXPECT_TRUE(calm.isPlaying()) << "a looping stream runs on past its end";
  EXPECT_EQ(calm.timeSamples(), kRate);
  EXPECT_EQ(action.timeSamples(), calm.timeSamples());
  SwitchSeamlessly(action, calm);
  EXPECT_EQ(calm.timeSamples(), kRate);
  EXPECT_FALSE(calm.mute());

  calm.Stop();
  EXPECT_FALSE(calm.isPlaying());
  calm.SetLoop(false);
  // Half a second remains, 3,000 samples or 30 frames; the 31st frame takes the source past the
  // end.
  calm.SetTimeSamples(kLongFrames - kRate / 2);
  calm.Play();
  Frames(31);
  EXPECT_FALSE(calm.isPlaying()) << "a stream that does not loop ends";
}

TEST_F(AudioStreamTest, ASourceThatDoesNotPlayOnAwakeLoadsItsClipOnlyWhenAsked) {
  WriteSound("audio/click.wav", std::vector<std::int16_t>(100), 1, kRate);
  WriteAsset("scenes/Quiet.json", R"({"objects": [{"name": "Button", "components": [
      {"type": "AudioSource", "fields": {"clip": "audio/click.wav", "playOnAwake": false}}]}]})");
  runtime->LoadScene("Quiet");
  Frames(1);
  auto* source = GameObject::Find("Button")->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // Removing the file after the scene has loaded tells the two cases apart: a clip loaded with the
  // scene would still play from memory, one loaded on demand cannot.
  std::filesystem::remove(assets / "audio/click.wav");
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "the file was read at the first Play, not at load";
}

}  // namespace
}  // namespace cr::testing
