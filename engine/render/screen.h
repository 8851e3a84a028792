#pragma once

namespace cr {

/// Which way up the picture is held.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Whether the display may dim and sleep while the game runs.
enum class SleepTimeout { SystemSetting, NeverSleep };

/// The size in pixels of the picture being drawn: set by the Display that opened last, 1280×720
/// before any. Cameras and screen-space layouts read it.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);

  /// A desktop window has no sensor: taller than wide reads as upright portrait, else landscape.
  static ScreenOrientation orientation();

  /// NeverSleep keeps the display awake (the screen saver off); the Display applies it.
  static SleepTimeout sleepTimeout();
  static void SetSleepTimeout(SleepTimeout timeout);
};

}  // namespace cr
