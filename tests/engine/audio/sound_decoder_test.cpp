/*
 * Checks that seeking in a sound file is exact to the sample and that a file which is no sound is
 * refused. Each readable file is decoded once from start to end, and short blocks read after a
 * seek are then compared with that full copy.
 */
#include "engine/audio/sound_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_fixture.h"

namespace cr::testing {
namespace {

using SoundDecoderTest = AudioTest;

std::vector<std::int16_t> ReadAll(SoundDecoder& decoder) {
  // Read counts frames while the buffer counts interleaved samples, hence the factor of channels.
  // The decoder stands at the end of the file afterwards, so callers must seek before reading
  // again.
  std::vector<std::int16_t> all(static_cast<std::size_t>(decoder.frames() * decoder.channels()));
  EXPECT_EQ(decoder.Read(all.data(), decoder.frames()), decoder.frames());
  return all;
}

TEST_F(SoundDecoderTest, SeeksLandOnTheSamplesReadingThroughGives) {
  // A variant of the music starts at another's position: the decoder must land on that very sample.
  std::vector<std::int16_t> ramp(2 * 30000);
  // Values climb from -7000 to 6993 in steps of 7 and repeat every 1,000 stereo frames, so a seek
  // that misses by a few frames gives different data. Frame 12,345 starts at sample 24,690, whose
  // value is 690 * 7 - 7000 = -2170. The subtraction wraps in unsigned arithmetic and the cast
  // restores the negative value.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i % 2000 * 7 - 7000);
  WriteSound("audio/ramp.wav", ramp, 2, kRate);
  for (const std::filesystem::path& file :
       {std::filesystem::path(CR_SOURCE_DIR) / "assets/audio/music_action.ogg", assets / "audio/ramp.wav"}) {
    SCOPED_TRACE(file.string());
    SoundDecoder decoder(file);
    ASSERT_TRUE(decoder.ok());
    ASSERT_EQ(decoder.channels(), 2);
    const std::vector<std::int16_t> all = ReadAll(decoder);
    // The last position leaves 500 frames, enough for the block of 200 read below.
    for (const std::int64_t frame :
         {std::int64_t{0}, std::int64_t{1000}, std::int64_t{12345}, decoder.frames() / 2 + 7, decoder.frames() - 500}) {
      SCOPED_TRACE(frame);
      ASSERT_TRUE(decoder.Seek(frame));
      std::vector<std::int16_t> block(2 * 200);
      ASSERT_EQ(decoder.Read(block.data(), 200), 200);
      // Two interleaved samples make one frame, so frame n begins at index 2n.
      const auto from = all.begin() + 2 * frame;
      EXPECT_TRUE(std::equal(block.begin(), block.end(), from));
    }
  }
}

TEST_F(SoundDecoderTest, AFileThatIsNoSoundIsRefusedWithALogLine) {
  WriteAsset("audio/text.ogg", "not a sound");
  LogCapture log;
  SoundDecoder decoder(assets / "audio/text.ogg");
  EXPECT_FALSE(decoder.ok());
  EXPECT_TRUE(log.Contains("text.ogg"));
  std::int16_t sample = 0;
  // A refused decoder stays usable as an object and simply delivers no frames.
  EXPECT_EQ(decoder.Read(&sample, 1), 0);
}

}  // namespace
}  // namespace cr::testing
