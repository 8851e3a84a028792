/*
 * Holds the picture size and sleep setting in variables shared by the whole process, so each
 * getter returns what was last set.
 */
#include "engine/render/screen.h"

namespace cr {
namespace {
int screenWidth = 1280;
int screenHeight = 720;
SleepTimeout screenSleep = SleepTimeout::SystemSetting;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

ScreenOrientation Screen::orientation() {
  // The comparison is strict, so a square picture counts as landscape.
  return screenHeight > screenWidth ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

SleepTimeout Screen::sleepTimeout() { return screenSleep; }
void Screen::SetSleepTimeout(SleepTimeout timeout) { screenSleep = timeout; }

}  // namespace cr
