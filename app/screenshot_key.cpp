/*
 * Saves a picture when F12 goes down and announces it on stdout and in the window title.
 * AfterFrame either saves at once, where the display keeps its picture, or asks for the next frame
 * to be kept and saves on the following call. Save sets a deadline that later calls of AfterFrame
 * check to restore the plain title.
 */
#include "app/screenshot_key.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace cr {
namespace {

constexpr auto kNoticeFor = std::chrono::seconds(4);

/// "cookie-rover-2027-01-02-09-30-05.png", with "-2", "-3", ... for more in the same second.
std::filesystem::path FreeName(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  std::error_code error;
  std::filesystem::path file = folder / ("cookie-rover-" + std::string(stamp) + ".png");
  // With an error code, exists returns false on failure instead of throwing, so a folder that
  // cannot be examined ends the search with the current name.
  for (int n = 2; std::filesystem::exists(file, error); ++n)
    file = folder / ("cookie-rover-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  return file;
}

}  // namespace

ScreenshotKey::ScreenshotKey(Display& display, std::filesystem::path folder, std::string title)
    : display_(display), folder_(std::move(folder)), title_(std::move(title)) {}

void ScreenshotKey::AfterFrame() {
  // Handled before the key is read, so that a request made below waits for the next call, when the
  // kept frame has been shown.
  if (pending_) {
    pending_ = false;
    Save();
  }
  if (Input::GetKeyDown(KeyCode::F12)) {
    if (display_.keepsPicture()) {
      Save();
    } else {
      // Presenting may have discarded the frame on screen: draw and keep the next one.
      display_.KeepNextFrame();
      pending_ = true;
    }
  }
  // A zero time point means no notice is up. A further screenshot moves the deadline, so the title
  // returns four seconds after the last one.
  if (titleUntil_ != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() >= titleUntil_) {
    titleUntil_ = {};
    display_.SetTitle(title_);
  }
}

void ScreenshotKey::Save() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path file = FreeName(folder_);
  if (!display_.SaveScreenshot(file)) return;
  last_ = file;
  std::printf("screenshot saved: %s\n", file.c_str());
  std::fflush(stdout);
  display_.SetTitle(title_ + " — screenshot saved: " + file.string());
  titleUntil_ = std::chrono::steady_clock::now() + kNoticeFor;
}

}  // namespace cr
