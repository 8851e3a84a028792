/*
 * Writes replays to disk and loads them again, checking that nothing is lost and that bad files
 * are turned away. Save reports failure by returning false and logging, while Load throws a
 * std::runtime_error that gives the reason. The table tests lean on this: each row pairs a bad
 * input with a piece of the expected message, so a file refused for some other reason still fails
 * the test. In the file, frames are stored as runs, each a count and one frame.
 */
#include "engine/input/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/log.h"

namespace cr {
namespace {

class ReplayFileTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time from overwriting each other's
  // file.
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("cr-replay-" + std::to_string(::getpid()));
  // Removing a file that does not exist is no error, so a test whose Save is refused needs no
  // special case.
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

  // Seven frames with a checksum after every third make two checksums. The three equal gas frames
  // in a row form a run longer than one, and 0xdeadbeef needs all 32 bits.
  ReplayFile replay{"0", 42, 3, {InputFrame{}, InputFrame{}, gas, gas, gas, busy, InputFrame{}}, {0xdeadbeef, 7}};
  ASSERT_TRUE(replay.Save(path));
  const ReplayFile loaded = ReplayFile::Load(path);
  EXPECT_EQ(loaded.scene, "0");
  EXPECT_EQ(loaded.seed, 42u);
  EXPECT_EQ(loaded.frames, replay.frames);
  EXPECT_EQ(loaded.checksums, replay.checksums);
}

TEST_F(ReplayFileTest, ForeignOrDamagedFilesAreRefusedWithTheReason) {
  // The last row is not JSON at all; its message is expected to name the file, hence the path as
  // the reason.
  const std::pair<const char*, const char*> rows[] = {
      {R"({"format": "something-else"})", "not a replay file"},
      {R"({"format": "cookie-rover-replay", "version": 9})", "version 9"},
      {R"({"format": "cookie-rover-replay", "version": 1, "scene": "0", "frameCount": 5, "frames": [[2, {}]], "checksums": []})",
       "frame count"},
      {"{not json", path.c_str()},
  };
  for (const auto& [text, reason] : rows) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load opens the file.
    std::ofstream(path) << text;
    try {
      ReplayFile::Load(path);
      // Reached only when Load did not throw.
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(ReplayFileData, HostileFilesAreRefusedWithTheReason) {
  // Each name is that of a file kept in the source tree, so this test needs no fixture and no
  // temporary file.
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
  // JSON has no way to write an infinity, so the frame could not be read back as it was.
  frame.gamepadAxes[0] = std::numeric_limits<float>::infinity();
  LogCapture log;
  // The outer parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_FALSE((ReplayFile{"0", 0, 60, {frame}, {}}.Save(path)));
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(ReplayFileTest, AKeptRunsProofSurvivesTheRoundTrip) {
  ReplayFile run{"3", 0, 2, {InputFrame{}, InputFrame{}, InputFrame{}, InputFrame{}}, {1, 2}};
  run.physics = "box2d 2.4.0 0123456789ab, gcc 12.2.0, x86_64";
  run.screenWidth = 720;
  run.screenHeight = 1280;
  // Values are texts in memory, whatever form they take in the file. "007" has to stay a text
  // there, as a number would lose its zeros, while "-1" is a whole number below zero.
  run.result = {{"level", "3"}, {"endReason", "gameOver"}, {"steps", "2463"}, {"cookies", "-1"}, {"note", "007"}};
  run.poses.every = 2;
  run.poses.parts = {"body", "hero"};
  // Four poses for two parts are two samples, taken after frames 2 and 4, which just fills the
  // four frames of the run.
  run.poses.poses = {{1, 2, 3}, {4, 5, 6}, {-1000, 20000, -36000}, {7, 8, 9}};
  ASSERT_TRUE(run.Save(path));
  const ReplayFile loaded = ReplayFile::Load(path);
  EXPECT_EQ(loaded.physics, run.physics);
  EXPECT_EQ(loaded.screenWidth, 720);
  EXPECT_EQ(loaded.screenHeight, 1280);
  EXPECT_EQ(loaded.result, run.result);
  EXPECT_EQ(loaded.poses.every, 2);
  EXPECT_EQ(loaded.poses.parts, run.poses.parts);
  EXPECT_EQ(loaded.poses.poses, run.poses.poses);
  // Whole numbers are written as numbers, other texts as texts.
  std::ifstream in(path);
  // The parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"steps\":2463"), std::string::npos) << text;
  EXPECT_NE(text.find("\"note\":\"007\""), std::string::npos) << text;
}

TEST_F(ReplayFileTest, ABadProofIsRefusedWithTheReason) {
  // Valid as far as it goes: the run of 4 matches frameCount, and four frames are too few for a
  // checksum every 60. Each row adds one more member and the closing brace, so that member alone
  // can cause the refusal.
  const std::string head =
      R"({"format": "cookie-rover-replay", "version": 1, "scene": "0", "frameCount": 4, "checksumEvery": 60,
          "frames": [[4, {}]], "checksums": [], )";
  const std::pair<std::string, const char*> rows[] = {
      {R"("screen": [0, 720]})", "a screen size"},
      {R"("screen": [1280]})", "screen is not a list"},
      {R"("physics": 5})", "physics is not a short text"},
      {R"("result": {"steps": 1.5}})", "a result is not a short text"},
      {R"("result": [1]})", "result is not a small object"},
      {R"("poses": {"every": 2, "parts": [], "data": ""}})", "poses' parts"},
      {R"("poses": {"every": 2, "parts": ["body"], "data": "!!!!"}})", "not a pose track"},
      // Four frames hold two samples every two frames, not three.
      {R"("poses": {"every": 2, "parts": ["body"], "data": "AgQGAgQGAgQG"}})", "poses run beyond the frames"},
  };
  for (const auto& [tail, reason] : rows) {
    std::ofstream(path) << head << tail;
    try {
      ReplayFile::Load(path);
      ADD_FAILURE() << tail;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace cr
