/*
 * Checks that WriteFileAtomically either puts the whole text in place or leaves what was there,
 * with no temporary file remaining in both cases.
 */
#include "engine/services/atomic_file.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "temp_folder.h"

namespace cr {
namespace {

// Binary mode keeps the bytes as they are on disk, without any line-break conversion.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WriteFileAtomically, ANewFileOrAReplacementIsWrittenWholeAndNothingIsLeftBeside) {
  TempFolder folder;
  // The runs folder does not exist yet, so the first write has to create it.
  const std::filesystem::path file = folder / "runs/level0.replay";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  EXPECT_EQ(Read(file), "first");
  ASSERT_TRUE(WriteFileAtomically(file, std::string(100000, 'x')));
  EXPECT_EQ(Read(file), std::string(100000, 'x'));
  // One entry in the folder is the replay itself; a second would be a temporary file left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// A folder that is not empty stands where the file should go, so the text cannot take its place.
// The call has to return false and also remove the ".new" file it may have written by then.
TEST(WriteFileAtomically, WhatCannotBeReplacedIsLeftAsItWas) {
  TempFolder folder;
  const std::filesystem::path file = folder / "taken";
  std::filesystem::create_directories(file / "inside");
  LogCapture log;
  EXPECT_FALSE(WriteFileAtomically(file, "text"));
  EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
  EXPECT_FALSE(std::filesystem::exists(folder / "taken.new"));
}

}  // namespace
}  // namespace cr
