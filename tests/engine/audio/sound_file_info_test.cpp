/*
 * Compares ReadSoundFileInfo with SoundDecoder on the shipped sounds, where channels, rate and
 * frame count must agree exactly, and expects an empty optional for header fragments and for a
 * path that does not exist.
 */
#include "engine/audio/sound_file_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/sound_decoder.h"

namespace cr::testing {
namespace {

// A silent run follows playback by these numbers, so they must be the decoder's exactly.
TEST(SoundFileInfoTest, HeadersTellWhatDecodingEveryShippedSoundTells) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CR_SOURCE_DIR) / "assets/audio")) {
    SCOPED_TRACE(entry.path().string());
    const std::optional<SoundFileInfo> info = ReadSoundFileInfo(entry.path());
    SoundDecoder decoder(entry.path());
    ASSERT_TRUE(decoder.ok());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->channels, decoder.channels());
    EXPECT_EQ(info->rate, decoder.rate());
    EXPECT_EQ(info->frames, decoder.frames());
    ++files;
  }
  // The loop passes without checking anything when the folder holds no sounds, so the count proves
  // that files were compared.
  EXPECT_GT(files, 3);
}

TEST(SoundFileInfoTest, OtherOrDamagedFilesAreLeftToTheDecoder) {
  const auto folder = std::filesystem::temp_directory_path() / "cr-sound-info";
  std::filesystem::create_directories(folder);
  const std::string cases[] = {"", "RIFF", "RIFF\x10\0\0\0WAVEfmt ", std::string("OggS\0\2", 6), "fLaC\0\0\0\x22"};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    // The stream is a temporary, closed and flushed at the end of this statement, so the bytes are
    // on disk before the read below.
    std::ofstream(folder / "sound", std::ios::binary) << bytes;
    EXPECT_FALSE(ReadSoundFileInfo(folder / "sound").has_value());
  }
  EXPECT_FALSE(ReadSoundFileInfo(folder / "missing").has_value());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cr::testing
