// F12 on a picture that keeps its frame (headless, software): the frame lands in the screenshots
// folder at once, one file a press.
#include "app/screenshot_key.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/render/display.h"

namespace cr {
namespace {

// A key going down counts as pressed and held in the same frame, so both sets name it.
InputFrame KeyPressed(KeyCode key) {
  InputFrame frame;
  frame.keys.pressed = {key};
  frame.keys.held = {key};
  return frame;
}

TEST(ScreenshotKey, F12SavesTheFrameIntoTheScreenshotsFolder) {
  // The folder and its parent are absent at the start, so the key has to create them.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cr-screenshots-" + std::to_string(getpid())) / "screenshots";
  std::filesystem::remove_all(folder.parent_path());
  Display display(DisplayOptions{.width = 320, .height = 200, .headless = true});
  ScreenshotKey key(display, folder, "Cookie Rover");
  for (int press = 0; press < 2; ++press) {
    display.Present();
    Input::Inject(KeyPressed(KeyCode::F12));
    key.AfterFrame();
    // A frame without keys separates the two presses.
    Input::Inject({});
    ASSERT_TRUE(std::filesystem::is_regular_file(key.last()));
    EXPECT_EQ(key.last().parent_path(), folder);
    EXPECT_EQ(key.last().extension(), ".png");
    // Removing each picture leaves the folder empty if a press made just one file, which the last
    // check relies on.
    std::filesystem::remove(key.last());
  }
  Input::Inject(KeyPressed(KeyCode::F11));
  key.AfterFrame();
  // One more frame is shown and handled, so that a picture saved late would be noticed as well.
  display.Present();
  key.AfterFrame();
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "other keys take none";
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace cr
