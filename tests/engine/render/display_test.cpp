/*
 * Creates Display objects on top of SDL and checks their size, pixel readback, screenshots and the
 * fallback when no window can be opened. Most tests ask for a headless display, while the last two
 * take the window path, which the SDL_VIDEODRIVER variable steers. Where pixels matter, Fill
 * paints the frame through the native renderer and Present finishes it before anything is read or
 * saved.
 */
#include "engine/render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

void Fill(Display& display, Uint8 r, Uint8 g, Uint8 b) {
  SDL_SetRenderDrawColor(display.NativeRenderer(), r, g, b, 255);
  SDL_RenderClear(display.NativeRenderer());
}

/// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // Keeps just the pointer to the name, so the name must outlive this object; string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, since changing the environment may invalidate
    // the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An empty old_ stands for a variable that wasn't set before, so it is removed again.
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }
  // A copy would restore the variable a second time, possibly in the middle of another scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::string old_;
};

TEST(DisplayTest, HeadlessPictureHasTheAskedSizeAndPublishesIt) {
  Display display({.width = 320, .height = 200, .headless = true});
  EXPECT_TRUE(display.headless());
  EXPECT_EQ(display.Size().width, 320);
  EXPECT_EQ(display.Size().height, 200);
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 200);
  // Four bytes a pixel without padding between rows: 256,000 bytes here.
  EXPECT_EQ(display.ReadPixels().size(), 320u * 200u * 4u);
}

TEST(DisplayTest, DefaultsToTheStandardSize) {
  Display display({.headless = true});
  EXPECT_EQ(display.Size().width, 1280);
  EXPECT_EQ(display.Size().height, 720);
}

TEST(DisplayTest, RefusesAnEmptySize) {
  EXPECT_THROW(Display({.width = 0, .height = 10, .headless = true}), std::invalid_argument);
}

TEST(DisplayTest, ScreenshotIsAPngOfTheLastFrame) {
  TempFolder folder;
  Display display({.width = 64, .height = 48, .headless = true});
  Fill(display, 10, 200, 30);
  display.Present();
  const std::filesystem::path file = folder.path() / "shot.png";
  ASSERT_TRUE(display.SaveScreenshot(file));

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 64);
  EXPECT_EQ(loaded->h, 48);
  // The loader picks the surface format from the file. Converting to RGBA32 fixes the byte order
  // in memory to red, green, blue, alpha, which the indexing below needs.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // Row 20, column 30. The pitch is the row length in bytes and may include padding, so it can't
  // be replaced by width times 4.
  const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + 20 * rgba->pitch + 30 * 4;
  // PNG is lossless, so no tolerance is needed.
  EXPECT_TRUE(Near({pixel[0], pixel[1], pixel[2], pixel[3]}, {10, 200, 30}, 0));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

TEST(DisplayTest, ScreenshotIntoAMissingFolderFailsAndSaysSo) {
  Display display({.width = 8, .height = 8, .headless = true});
  LogCapture log;
  EXPECT_FALSE(display.SaveScreenshot("/nonexistent-folder/shot.png"));
  EXPECT_TRUE(log.Contains("shot.png"));
}

TEST(DisplayTest, FallsBackToOffScreenWhenNoDisplayCanBeOpened) {
  // Declared before the display, so the driver name is in place when the display opens and is
  // restored only after the display is gone.
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  LogCapture log;
  // Headless isn't asked for: the display has to switch by itself and still give readable pixels.
  Display display({.width = 40, .height = 30});
  EXPECT_TRUE(display.headless());
  EXPECT_TRUE(log.Contains("no window"));
  Fill(display, 255, 0, 0);
  display.Present();
  const std::vector<std::uint8_t> pixels = display.ReadPixels();
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels[0], 255);
}

TEST(DisplayTest, WindowKeepsItsLastFrameReadableAfterPresenting) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The offscreen driver opens windows without a screen, so the window path can run on a machine
  // that has none.
  if (!driver || std::strcmp(driver, "offscreen") != 0) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  Display display({.width = 48, .height = 32, .title = "render test"});
  ASSERT_FALSE(display.headless());
  Fill(display, 0, 0, 255);
  display.Present();
  const std::vector<std::uint8_t> pixels = display.ReadPixels();
  ASSERT_EQ(pixels.size(), 48u * 32u * 4u);
  // Pixel 100 is column 4 of row 2, as each row has 48 pixels.
  EXPECT_TRUE(Near({pixels[4 * 100], pixels[4 * 100 + 1], pixels[4 * 100 + 2], pixels[4 * 100 + 3]}, kBlue, 0));
}

}  // namespace
}  // namespace cr::testing
