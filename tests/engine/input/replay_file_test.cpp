#include "engine/input/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace cr {
namespace {

class ReplayFileTest : public ::testing::Test {
 protected:
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("cr-replay-" + std::to_string(::getpid()));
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
    std::ofstream(path) << text;
    try {
      ReplayFile::Load(path);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace cr
