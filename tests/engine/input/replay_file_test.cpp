/*
 * Saves replays and loads them back, then checks that broken ones are turned away. One test
 * compares a saved replay with its loaded copy; two others give Load bad text or bad data files
 * and look for the reason in the exception. The last checks the other direction, where Save itself
 * refuses a frame and logs why.
 */
#include "engine/input/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "engine/core/log.h"

namespace cr {
namespace {

class ReplayFileTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time from overwriting each other's
  // file.
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("cr-replay-" + std::to_string(::getpid()));
  // Removing a file that does not exist is no error, so a test that saved nothing can still end
  // here.
  ~ReplayFileTest() override { std::filesystem::remove(path); }
};

TEST_F(ReplayFileTest, EveryPartOfAFrameSurvivesTheRoundTrip) {
  InputFrame gas;
  gas.keys = {{KeyCode::RightArrow}, {KeyCode::RightArrow}, {}};
  InputFrame busy = gas;
  busy.touches = {{0, {10.5f, 20}, {1, -2}, TouchPhase::Moved}, {Touch::kMouseFingerId, {3, 4}, {}, TouchPhase::Began}};
  busy.mousePosition = {3, 4};
  busy.mouseButtons = {{0}, {0}, {}};
  busy.gamepadButtons = {{}, {}, {GamepadButton::A}};
  busy.gamepadAxes[static_cast<int>(GamepadAxis::RightTrigger)] = 0.75f;
  busy.focusChange = FocusChange::Lost;
  busy.touchSupported = busy.multiTouchEnabled = true;

  // The frames form runs of 2, 3, 1 and 1 equal neighbours, so both repeated and single frames
  // pass through the file. The checksum 7 needs leading zeros to fill 8 hex digits.
  ReplayFile replay{"0", 42, 3, {InputFrame{}, InputFrame{}, gas, gas, gas, busy, InputFrame{}}, {0xdeadbeef, 7}};
  ASSERT_TRUE(replay.Save(path));
  const ReplayFile loaded = ReplayFile::Load(path);
  EXPECT_EQ(loaded.scene, "0");
  EXPECT_EQ(loaded.seed, 42u);
  EXPECT_EQ(loaded.frames, replay.frames);
  EXPECT_EQ(loaded.checksums, replay.checksums);
}

TEST_F(ReplayFileTest, ForeignOrDamagedFilesAreRefusedWithTheReason) {
  const std::pair<const char*, const char*> rows[] = {
      {R"({"format": "something-else"})", "not a replay file"},
      {R"({"format": "cookie-rover-replay", "version": 9})", "version 9"},
      {R"({"format": "cookie-rover-replay", "version": 1, "scene": "0", "frameCount": 5, "frames": [[2, {}]], "checksums": []})",
       "frame count"},
      {"{not json", path.c_str()},
  };
  for (const auto& [text, reason] : rows) {
    // The temporary stream truncates the previous row's text and closes at the end of this
    // statement, so Load sees the complete new text.
    std::ofstream(path) << text;
    try {
      ReplayFile::Load(path);
      // Reached only when Load returns without throwing.
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(ReplayFileData, HostileFilesAreRefusedWithTheReason) {
  const std::pair<const char*, const char*> rows[] = {
      {"runs_beyond_frame_count", "a run's length must be a whole number from 1"},  // asked for 2^31 frames
      {"float_overflow", "mouse is not a number in range"},                         // would be saved as null
      {"float_to_int_overflow", "a finger must be a whole number"},
      {"checksum_with_trailing_text", "not 8 hex digits"},
      {"unsorted_keys", "keys is not sorted"},
      {"touch_phase_99", "a touch phase must be a whole number from 0 to 4"},
      {"focus_7", "focus must be a whole number from 0 to 2"},
      {"checksums_cut_short", "checksums do not cover the frames"},
  };
  for (const auto& [name, reason] : rows) {
    const std::filesystem::path file =
        std::filesystem::path(CR_SOURCE_DIR "/tests/data/replays") / (std::string(name) + ".replay");
    try {
      ReplayFile::Load(file);
      ADD_FAILURE() << name << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST_F(ReplayFileTest, AFrameHoldingAnInfinityIsNotSaved) {
  InputFrame frame;
  frame.gamepadAxes[0] = std::numeric_limits<float>::infinity();
  // Must be alive before Save runs, or the message would be missed.
  LogCapture log;
  // The outer parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_FALSE((ReplayFile{"0", 0, 60, {frame}, {}}.Save(path)));
  EXPECT_TRUE(log.Contains("out of range"));
}

}  // namespace
}  // namespace cr
