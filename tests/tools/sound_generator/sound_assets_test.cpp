// Checks the generator's output as the game ships it (assets/audio), decoded as the game decodes it.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Sound {
  int rate = 0;
  int channels = 0;
  std::vector<std::vector<double>> channel;  // one vector of samples (−1..1) per channel
  std::int64_t frames() const { return channel.empty() ? 0 : static_cast<std::int64_t>(channel[0].size()); }
};

// Decodes a file to 16-bit samples and splits them by channel. A file that will not open records a
// failure and returns an empty Sound with zero frames, so a caller must check frames() before it
// touches samples.
Sound Read(const std::string& name) {
  const std::string path = std::string(CR_SOURCE_DIR) + "/assets/audio/" + name;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  Sound sound;
  if (!file) {
    ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
    return sound;
  }
  std::vector<short> pcm(static_cast<std::size_t>(info.frames * info.channels));
  // Counts frames, not single values; after a short read the loop below takes only what was
  // decoded.
  const sf_count_t read = sf_readf_short(file, pcm.data(), info.frames);
  sf_close(file);
  EXPECT_EQ(read, info.frames) << path;
  sound.rate = info.samplerate;
  sound.channels = info.channels;
  sound.channel.assign(static_cast<std::size_t>(info.channels), {});
  // The values are interleaved: in stereo, 0, 2, 4 go to the first channel and 1, 3, 5 to the
  // second. Dividing by 32768 maps −32768 to exactly −1.
  for (sf_count_t i = 0; i < read * info.channels; ++i)
    sound.channel[static_cast<std::size_t>(i % info.channels)].push_back(pcm[static_cast<std::size_t>(i)] / 32768.0);
  return sound;
}

/// The jump from a loop's last sample back to its first, over the typical (root mean square) step
/// between neighbouring samples: a loop without a click has a seam no larger than its ordinary steps.
double SeamRatio(const std::vector<double>& samples) {
  // Needs at least two samples that are not all equal, since the typical step is a divisor.
  double sum = 0.0;
  for (std::size_t i = 1; i < samples.size(); ++i) sum += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
  const double typical = std::sqrt(sum / static_cast<double>(samples.size() - 1));
  return std::abs(samples.front() - samples.back()) / typical;
}

TEST(SoundAssets, TheSeamCheckTellsAJoinFromAClick) {
  constexpr int kLength = 44100;
  std::vector<double> wholeCycles(kLength);
  std::vector<double> brokenCycle(kLength);
  std::vector<double> saw(kLength);
  for (int i = 0; i < kLength; ++i) {
    const double t = static_cast<double>(i) / kLength;
    // 220 whole cycles fit, so the seam is one more step of the wave. The offset of 1 radian keeps
    // it off the steepest slope: from phase 0 the ratio would be about 1.41 and fail, here it is
    // about 0.78.
    wholeCycles[static_cast<std::size_t>(i)] = 0.5 * std::sin(2 * std::numbers::pi * 220 * t + 1.0);
    brokenCycle[static_cast<std::size_t>(i)] = 0.5 * std::sin(2 * std::numbers::pi * 220.5 * t + 1.0);
    // Each step is 0.5 / 44100 and the seam nearly 0.5, a ratio of about 44099.
    saw[static_cast<std::size_t>(i)] = 0.5 * t;
  }
  EXPECT_LE(SeamRatio(wholeCycles), 1.0);
  EXPECT_GT(SeamRatio(brokenCycle), 1.0) << "half a cycle short: the wave turns back at the seam";
  EXPECT_GT(SeamRatio(saw), 1.0) << "a ramp that jumps back down";
}

TEST(SoundAssets, EveryLoopJoinsWithoutAClick) {
  for (const char* name :
       {"engine_idle.wav", "engine_rev.wav", "thruster.wav", "lift_motor.wav", "platform_rumble.wav",
        "bridge_creak.wav", "elevator_hum.wav", "music_menu.ogg", "music_calm.ogg", "music_action.ogg"}) {
    SCOPED_TRACE(name);
    const Sound sound = Read(name);
    // Fatal, so a missing or one-sample file ends the test before SeamRatio could divide by a
    // count of zero steps.
    ASSERT_GT(sound.frames(), 1);
    for (const std::vector<double>& samples : sound.channel) EXPECT_LE(SeamRatio(samples), 1.0);
  }
}

TEST(SoundAssets, TheMusicVariantsAreOneLongStereoPieceOfOneLength) {
  const Sound menu = Read("music_menu.ogg");
  for (const char* name : {"music_menu.ogg", "music_calm.ogg", "music_action.ogg"}) {
    SCOPED_TRACE(name);
    const Sound sound = Read(name);
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.frames(), menu.frames()) << "a switch keeps the sample position only between equal lengths";
    // At least 90 seconds, counted per channel.
    EXPECT_GE(sound.frames(), 90 * 44100);
  }
}

}  // namespace
