#pragma once

namespace cr {

/// The size in pixels of the picture being drawn: set by the Display that opened last, 1280×720
/// before any. Cameras and screen-space layouts read it.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  /// Whether the window fills the screen; the Display follows a change before its next frame.
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
};

}  // namespace cr
