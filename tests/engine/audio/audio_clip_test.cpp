/*
 * Writes small sound files into a test assets folder and loads them through AudioClip::Load,
 * checking the decoded frames, the sharing of clips by path and the refusal of bad files. The last
 * test builds clips straight from samples. Sharing goes through the process-wide AssetCache, whose
 * sweeps decide when an unused clip is dropped.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/asset_cache.h"

#include "audio_fixture.h"

namespace cr::testing {
namespace {

using AudioClipTest = AudioTest;

// Interleaved samples that climb by 37 from -10000 and wrap before 10000: sample 540 is 9980 and
// sample 541 is -9983. Neighbours differ, so shifted or swapped samples show up in a comparison.
std::vector<std::int16_t> Ramp(int frames, int channels) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames * channels));
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(i * 37 % 20000 - 10000);
  return pcm;
}

TEST_F(AudioClipTest, DecodesFilesIntoSixteenBitFrames) {
  struct Case {
    const char* file;
    int format;
    int channels;
    int rate;
    bool lossless;
  };
  const Case cases[] = {
      {"audio/mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, true},
      {"audio/stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, true},
      {"audio/mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 8000, true},
      {"audio/stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::int16_t> pcm = Ramp(3000, c.channels);
    WriteSound(c.file, pcm, c.channels, c.rate, c.format);
    const std::shared_ptr<AudioClip> clip = AudioClip::Load(c.file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.file);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    // Counts frames, not values: the stereo files hold 6000 values and still give 3000.
    EXPECT_EQ(clip->samples(), 3000);
    EXPECT_FLOAT_EQ(clip->length(), 3000.0f / static_cast<float>(c.rate));
    // Vorbis does not give back the exact samples, so only its shape is checked.
    if (c.lossless) {
      EXPECT_EQ(clip->data(), pcm);
    }
  }
}

TEST_F(AudioClipTest, SharesAClipByPathUntilItGoesUnused) {
  WriteSound("audio/a.wav", Ramp(100, 1), 1, kRate);
  std::shared_ptr<AudioClip> first = AudioClip::Load("audio/a.wav");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AudioClip::Load(assets / "audio/a.wav"), first) << "an absolute path names the same file";

  // The file now has 200 frames, so the count tells which version a load returned: 100 is the
  // cached clip, 200 a fresh read.
  WriteSound("audio/a.wav", Ramp(200, 1), 1, kRate);
  EXPECT_EQ(AudioClip::Load("audio/a.wav")->samples(), 100) << "held: the decoded clip is reused";
  first.reset();
  EXPECT_EQ(AudioClip::Load("audio/a.wav")->samples(), 100) << "released but asked for again at once: kept";
  // Twice the keeping time, so the clip is well past it when the sweeps end.
  for (long long frame = 0; frame < 2 * AssetCache::kKeepFrames; ++frame) AssetCache::Shared().Sweep();
  EXPECT_EQ(AudioClip::Load("audio/a.wav")->samples(), 200) << "released and unused for a while: read again";
}

TEST_F(AudioClipTest, UnreadableFilesGiveNoClipAndALogLine) {
  // A valid sound file, refused only for its three channels.
  WriteSound("audio/surround.wav", Ramp(10, 3), 3, kRate);
  WriteAsset("audio/text.wav", "not a sound");
  // Clip names come from scene data: a FIFO would hang the start, and nothing outside the assets
  // folder is opened.
  ASSERT_EQ(mkfifo((assets / "audio" / "waits.wav").c_str(), 0600), 0);
  struct Case {
    const char* file;
    const char* reason;
  };
  for (const Case c : {Case{"audio/missing.wav", "missing.wav"}, Case{"audio/text.wav", "text.wav"},
                       Case{"audio/surround.wav", "mono or stereo"}, Case{"audio/waits.wav", "not a regular file"},
                       Case{"/etc/passwd", "outside the assets folder"},
                       Case{"audio/../../etc/passwd", "outside the assets folder"}}) {
    SCOPED_TRACE(c.file);
    // A new capture for each case, so a line logged for one file cannot satisfy the next.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(c.file), nullptr);
    EXPECT_TRUE(log.Contains(c.reason));
  }
}

TEST_F(AudioClipTest, RawSamplesMustBeWholeMonoOrStereoFrames) {
  const auto clip = std::make_shared<AudioClip>("beep", std::vector<std::int16_t>(8), 2, 100);
  // Eight values in two channels are 4 frames, which last 4 / 100 = 0.04 seconds.
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 0.04f);
  // The refusals in turn: three channels, a rate of zero, and seven values that leave half a
  // stereo frame.
  EXPECT_THROW(AudioClip("a", std::vector<std::int16_t>(8), 3, 100), std::invalid_argument);
  EXPECT_THROW(AudioClip("b", std::vector<std::int16_t>(8), 1, 0), std::invalid_argument);
  EXPECT_THROW(AudioClip("c", std::vector<std::int16_t>(7), 2, 100), std::invalid_argument);
}

}  // namespace
}  // namespace cr::testing
