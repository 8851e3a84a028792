#include "app/window_settings.h"

#include <string>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/services/settings.h"
#include "game/common/player_settings.h"

namespace cr {
namespace {

constexpr char kWindowSize[] = "window_size";
constexpr char kFullScreen[] = "fullscreen";

}  // namespace

DisplayOptions WindowSettings::Options(const AppOptions& options, bool headless) {
  DisplayOptions display{.title = "Cookie Rover", .headless = headless, .resizable = !headless};
  const Settings& settings = Settings::Current();
  const auto size = ParseWindowSize(options.windowSize.value_or(settings.Get(kWindowSize).value_or("")));
  if (size) {
    display.width = size->first;
    display.height = size->second;
  }
  // The default size is a wish a small screen need not grant; a size the player chose is kept.
  display.fitToDisplay = !size;
  display.fullscreen = !headless && (options.fullscreen || settings.Get(kFullScreen) == "1");
  // The command line's choice, else the settings file's; "auto" when neither names one.
  if (const auto renderer = options.renderer ? options.renderer : settings.Get("renderer"))
    display.renderer = *renderer;
  return display;
}

void WindowSettings::FollowKeys() {
  if (Input::GetKeyDown(KeyCode::F11)) PlayerSettings::SetFullScreen(!Screen::fullScreen());
  // A window that left full screen by itself (a browser's on Escape) is saved so at once: a page
  // is closed, never ended, so Remember may never come.
  if (Screen::fullScreen() != (Settings::Current().Get(kFullScreen) == "1"))
    PlayerSettings::SetFullScreen(Screen::fullScreen());
}

void WindowSettings::Remember(PixelSize size) {
  Settings& settings = Settings::Current();
  // A full-screen window has the screen's size: keep the windowed one for the next start.
  if (!Screen::fullScreen()) settings.Set(kWindowSize, std::to_string(size.width) + "x" + std::to_string(size.height));
  settings.Set(kFullScreen, Screen::fullScreen() ? "1" : "0");
  settings.Save();
}

}  // namespace cr
