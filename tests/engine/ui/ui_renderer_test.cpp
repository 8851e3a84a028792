/*
 * Draws canvases into a small headless display and checks the pixels read back from it. Tests
 * build images or texts, run a frame, and then sample single points or measure the area covered by
 * ink. Expected colours follow from blending over a black background. A changed component shows up
 * in the next frame, so tests that alter one draw again before they look.
 */
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace cr::testing {
namespace {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 3) {
  // Alpha is not compared. The channels are ints, so a difference can go below zero without
  // wrapping round.
  const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

constexpr Rgba kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

/// A 16×16 image inside the assets folder: a 4-pixel red frame around a blue middle.
constexpr char kFramedImage[] = "tests/framed.svg";

/// The UI test runtime drawing into a 100×100 headless display; one canvas unit is one pixel.
class UiRendererTest : public UiTest {
 protected:
  UiRendererTest() {
    canvas->referenceResolution = {100, 100};
    runtime.AddModule(module);
  }
  // This body runs before module and display are destroyed, so the runtime is not left with a
  // module that is gone.
  ~UiRendererTest() override { runtime.RemoveModule(module); }

  /// An image covering `min`..`max` (canvas pixels from the bottom-left) under `parent`.
  Image& MakeImage(const std::string& name, Vec2 min, Vec2 max, Color color, GameObject* parent = nullptr) {
    Image& image = MakeObject(name, parent ? parent : &canvas->gameObject()).AddComponent<Image>();
    // With anchors and pivot in the parent's corner, the position is the lower left corner and the
    // size needs no correction.
    image.anchorMin = image.anchorMax = image.pivot = {0, 0};
    image.anchoredPosition = min;
    image.sizeDelta = max - min;
    image.color = color;
    return image;
  }
  Text& MakeText(const std::string& content, TextAnchor alignment, Color color = {1, 1, 1, 1}) {
    Text& label = MakeObject("Label", &canvas->gameObject()).AddComponent<Text>();
    // Stretched over the canvas with no margin, so alignment places the text against the edges of
    // the display.
    label.anchorMin = {0, 0};
    label.anchorMax = {1, 1};
    label.sizeDelta = {0, 0};
    label.text = content;
    label.fontSize = 20;
    label.alignment = alignment;
    label.color = color;
    return label;
  }

  /// The pixel at (x, y), y up from the bottom row.
  Rgba At(int x, int y) const {
    const std::vector<std::uint8_t> pixels = display.ReadPixels();
    // Rows are stored from the top down with four bytes a pixel. At(25, 75) reads row 24, so it
    // starts at byte (24 × 100 + 25) × 4 = 9700. Both coordinates must be within 0 to 99.
    const std::size_t at = (static_cast<std::size_t>(99 - y) * 100 + static_cast<std::size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
  }
  struct Ink {
    int count = 0;
    // The bounds start inside out, so the first lit pixel sets all four. With no ink they stay
    // that way and mean nothing, so check the count first.
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    int brightest = 0;
  };
  /// Where anything lighter than the black background was drawn.
  Ink InkOnScreen() const {
    const std::vector<std::uint8_t> pixels = display.ReadPixels();
    Ink ink;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const std::size_t at = (static_cast<std::size_t>(99 - y) * 100 + static_cast<std::size_t>(x)) * 4;
        const int level = std::max({pixels[at], pixels[at + 1], pixels[at + 2]});
        // Taken before the threshold, so brightness is known even where no pixel counts as ink.
        ink.brightest = std::max(ink.brightest, level);
        if (level < 40) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
    return ink;
  }

  // The order matters: the module is built on the display and the renderer on the module, and
  // destruction runs the other way.
  Display display{{.width = 100, .height = 100, .headless = true}};
  RenderModule module{display};
  UiRenderer ui{module};

 private:
};

TEST_F(UiRendererTest, ImagesBlendByTheirColourFadeAndButtonTint) {
  Image& plain = MakeImage("Plain", {0, 0}, {50, 50}, {1, 0, 0, 0.5f});
  Image& faded = MakeImage("Faded", {50, 0}, {100, 50}, {0, 0, 1, 1});
  faded.CrossFadeAlpha(0.25f, 0, true);
  Image& tinted = MakeImage("Tinted", {0, 50}, {50, 100}, {1, 1, 1, 1});
  Button& button = tinted.gameObject().AddComponent<Button>();
  button.interactable = false;
  Image& hidden = MakeImage("Hidden", {50, 50}, {100, 100}, {0, 1, 0, 1});
  hidden.CrossFadeAlpha(0, 0, true);
  Frame();
  // Over black, 255 × 0.5 is about 128, 255 × 0.25 about 64, and the tinted image 255 × 0.78 × 0.5
  // about 100.
  EXPECT_TRUE(Near(At(25, 25), {128, 0, 0}));
  EXPECT_TRUE(Near(At(75, 25), {0, 0, 64}));
  EXPECT_TRUE(Near(At(25, 75), {100, 100, 100})) << "disabled tint 0.78 at alpha 0.5";
  EXPECT_TRUE(Near(At(75, 75), kBlack));
  plain.color.a = 1;
  Frame();
  EXPECT_TRUE(Near(At(25, 25), kRed));
}

TEST_F(UiRendererTest, ChildrenDrawOverParentsAndHigherCanvasesOverLower) {
  Image& parent = MakeImage("Parent", {0, 0}, {60, 60}, {0, 0, 1, 1});
  MakeImage("Child", {10, 10}, {30, 30}, {0, 1, 0, 1}, &parent.gameObject());
  GameObject& lowObject = MakeObject("Low");
  Canvas& low = lowObject.AddComponent<Canvas>();
  low.referenceResolution = {100, 100};
  low.sortingOrder = -1;  // made last, drawn first
  MakeImage("Under", {0, 0}, {100, 100}, {1, 0, 0, 1}, &lowObject);
  Frame();
  EXPECT_TRUE(Near(At(15, 15), kGreen)) << "child is (10, 10) inside its parent at (0, 0)";
  // (50, 50) is in the parent but outside the child; (80, 80) is outside both, so the lower canvas
  // shows.
  EXPECT_TRUE(Near(At(50, 50), kBlue));
  EXPECT_TRUE(Near(At(80, 80), kRed));
}

TEST_F(UiRendererTest, APlainRectangleWithoutItsCentreIsAFrame) {
  Image& frame = MakeImage("Frame", {10, 10}, {90, 90}, {0, 1, 0, 1});
  frame.fillCenter = false;
  // The bands are 5 pixels wide, so x = 10 to 15 is green and 16 is already empty; at the top the
  // band is y = 85 to 90.
  frame.border = 5;
  Frame();
  EXPECT_TRUE(Near(At(12, 50), kGreen));
  EXPECT_TRUE(Near(At(50, 87), kGreen));
  EXPECT_TRUE(Near(At(50, 50), kBlack));
  EXPECT_TRUE(Near(At(16, 50), kBlack));
}

TEST_F(UiRendererTest, SlicedSpritesKeepTheirFrameAndStretchTheMiddle) {
  struct Case {
    const char* label;
    float border;
    bool fillCenter;
    Rgba nearEdge, inside, middle;
  };
  // Drawn 80 pixels wide from x = 10: the sprite's 4-pixel frame stays 4 pixels when sliced and
  // grows to 20 when stretched.
  const Case cases[] = {
      {"sliced", 4, true, kRed, kBlue, kBlue},
      {"sliced, no centre", 4, false, kRed, kBlack, kBlack},
      {"stretched", 0, true, kRed, kRed, kBlue},
  };
  for (const Case& c : cases) {
    Image& image = MakeImage(c.label, {10, 10}, {90, 90}, {1, 1, 1, 1});
    image.sprite = kFramedImage;
    image.border = c.border;
    image.fillCenter = c.fillCenter;
    Frame();
    // The 16-pixel sprite grows 5 times when stretched. x = 11 is in the frame either way, x = 20
    // is in it only when stretched, and x = 50 is in the middle.
    EXPECT_TRUE(Near(At(11, 50), c.nearEdge, 8)) << c.label;
    EXPECT_TRUE(Near(At(20, 50), c.inside, 8)) << c.label;
    EXPECT_TRUE(Near(At(50, 50), c.middle, 8)) << c.label;
    // Hidden so that the next case is drawn over black; otherwise the case without a centre would
    // show this one through its hole.
    image.gameObject().SetActive(false);
  }
}

TEST_F(UiRendererTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
  Image& image = MakeImage("Square", {0, 20}, {100, 80}, {1, 1, 1, 1});
  image.sprite = kFramedImage;
  // The square covers x = 20 to 80. Its frame is 4 × 60 / 16 = 15 pixels, so 22 is red, 50 is blue
  // and 10 lies beside it.
  image.preserveAspect = true;
  Frame();
  EXPECT_TRUE(Near(At(10, 50), kBlack)) << "a 60×60 square in the middle of 100×60";
  EXPECT_TRUE(Near(At(50, 50), kBlue, 8));
  EXPECT_TRUE(Near(At(22, 50), kRed, 8));
}

TEST_F(UiRendererTest, TextIsDrawnWhereItsAlignmentPutsIt) {
  struct Case {
    TextAnchor alignment;
    bool left, right, top, bottom;  // which edges the ink hugs
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::MiddleCenter, false, false, false, false},
      {TextAnchor::LowerRight, false, true, false, true},
  };
  for (const Case& c : cases) {
    Text& label = MakeText("Hi", c.alignment);
    Frame();
    const Ink ink = InkOnScreen();
    const int which = static_cast<int>(c.alignment);
    // Stops here without ink, because the bounds would be meaningless.
    ASSERT_GT(ink.count, 20) << which;
    // Comparing with a bool tests both ways: an edge not meant to be hugged must stay clear.
    EXPECT_EQ(ink.minX < 10, c.left) << which << " min x " << ink.minX;
    EXPECT_EQ(ink.maxX > 90, c.right) << which << " max x " << ink.maxX;
    EXPECT_EQ(ink.maxY > 85, c.top) << which << " max y " << ink.maxY;
    EXPECT_EQ(ink.minY < 15, c.bottom) << which << " min y " << ink.minY;
    if (c.alignment == TextAnchor::MiddleCenter) {
      EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 50, 4);
      EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 50, 6);
    }
    label.gameObject().SetActive(false);
  }
}

TEST_F(UiRendererTest, TextTakesItsColourAndAlphaWhenDrawn) {
  Text& label = MakeText("Hello", TextAnchor::MiddleCenter, {1, 0, 0, 1});
  Frame();
  const Ink red = InkOnScreen();
  EXPECT_GT(red.brightest, 240);
  label.color.a = 0.5f;
  Frame();
  // The brightest channel is the red one, and at half alpha over black it falls to about 255 × 0.5
  // = 128.
  EXPECT_NEAR(InkOnScreen().brightest, 128, 8);
  label.color = {0, 0, 0, 0};
  Frame();
  EXPECT_EQ(InkOnScreen().count, 0);
}

TEST_F(UiRendererTest, ArabicAndMixedLinesAreDrawn) {
  Text& label = MakeText("ث ۱۲.۵۰", TextAnchor::MiddleCenter);
  label.fontSize = 16;
  Frame();
  const Ink mixed = InkOnScreen();
  EXPECT_GT(mixed.count, 20);
  label.text = "مهمة\nLevel 2";
  label.bold = true;
  Frame();
  const Ink twoLines = InkOnScreen();
  EXPECT_GT(twoLines.maxY - twoLines.minY, 25) << "two lines stack";
}

TEST_F(UiRendererTest, HugeUntrustedTextIsCutBeforeItIsRasterised) {
  // A message of the day like this asked for one surface past 2 GiB (width × lines × line height)
  // and crashed the blit; one long line asked for a surface 80,000 glyphs wide.
  std::string manyLines;
  while (manyLines.size() < 512 * 1024) manyLines += std::string(99, 'W') + "\n";
  for (const std::string& text : {manyLines, std::string(80'000, 'W')}) {
    Text& label = MakeText(text, TextAnchor::UpperLeft);
    label.fontSize = 40;
    Frame();
    EXPECT_GT(InkOnScreen().count, 0) << "the start of the text still shows";
    label.gameObject().SetActive(false);
  }
}

TEST_F(UiRendererTest, FontsNamedOutsideTheFontsFolderAreNotOpened) {
  LogCapture log;
  for (const char* font : {"/etc/passwd", "../localisation/strings.json"}) {
    MakeText("Hi", TextAnchor::MiddleCenter).font = font;
    Frame();
    EXPECT_TRUE(log.Contains("outside the fonts folder")) << font;
  }
}

TEST_F(UiRendererTest, WorldCanvasesAreDrawnWhereTheCameraSeesThem) {
  GameObject& eye = MakeObject("Camera");
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};  // 10 pixels a world unit
  GameObject& bubble = MakeObject("Bubble");
  bubble.transform().SetPosition({2, 0, 0});
  bubble.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  Image& back = bubble.AddComponent<Image>();
  back.sizeDelta = {1, 1};
  back.color = {0, 1, 0, 1};
  Frame();
  // The bubble at x = 2 is at pixel 70 and its image, one world unit wide, covers 65 to 75. So 77
  // is just outside and 30 is the mirror point.
  EXPECT_TRUE(Near(At(70, 50), kGreen));
  EXPECT_TRUE(Near(At(30, 50), kBlack));
  EXPECT_TRUE(Near(At(77, 50), kBlack));
}

}  // namespace
}  // namespace cr::testing
