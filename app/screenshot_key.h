#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace cr {

class Display;

/// F12 saves the frame shown as a PNG in the screenshots folder (made when first needed) and says
/// where: a line on stdout, and the window's title for a few seconds. Where presenting discards
/// the picture (accelerated renderers) the next frame is drawn, kept and saved instead.
class ScreenshotKey {
 public:
  ScreenshotKey(Display& display, std::filesystem::path folder, std::string title);

  /// Once a frame, after it was shown.
  void AfterFrame();
  /// The file the last screenshot went to; empty before the first.
  const std::filesystem::path& last() const { return last_; }

 private:
  void Save();

  Display& display_;
  std::filesystem::path folder_;
  std::string title_;
  std::filesystem::path last_;
  bool pending_ = false;
  std::chrono::steady_clock::time_point titleUntil_{};
};

}  // namespace cr
