#pragma once
#include "app/app_options.h"
#include "engine/render/display.h"

namespace cr {

/// The window as the player left it: size and full screen come from the command line, else from
/// settings.ini ("window_size = 1280x720", "fullscreen = 1"), and are written back there.
class WindowSettings {
 public:
  /// How to open the display for this run. A window is resizable; a headless picture takes the
  /// asked size too, so screenshots can be made at any shape.
  static DisplayOptions Options(const AppOptions& options, bool headless);
  /// Once a frame in a window: F11 switches full screen; the choice, or the window's own change, is saved.
  static void FollowKeys();
  /// At the end of a windowed run: the last windowed size and the full-screen state.
  static void Remember(PixelSize size);
};

}  // namespace cr
