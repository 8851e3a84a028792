/*
 * Checks how elements become rectangles: inside a given parent, through the chain of parents up to
 * a canvas, and in screen pixels. The canvas scale is tested by itself and again as the factor
 * between canvas units and pixels. World canvases take that factor from their own scale and the
 * camera. Layout is worked out from the current fields when asked for, so these tests change
 * values and query without running a frame.
 */
#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/ui_element.h"
#include "ui_fixture.h"

namespace cr {

// Declared in cr, beside UiRect, so that argument-dependent lookup finds it when a failure message
// is streamed.
std::ostream& operator<<(std::ostream& out, const UiRect& r) {
  return out << "[(" << r.min.x << ", " << r.min.y << ") - (" << r.max.x << ", " << r.max.y << ")]";
}

namespace testing {
namespace {

::testing::AssertionResult RectNear(const UiRect& actual, const UiRect& expected) {
  const float tolerance = 1e-3f;
  const bool near =
      std::abs(actual.min.x - expected.min.x) < tolerance && std::abs(actual.min.y - expected.min.y) < tolerance &&
      std::abs(actual.max.x - expected.max.x) < tolerance && std::abs(actual.max.y - expected.max.y) < tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << ", expected " << expected;
}

class RectLayoutTest : public UiTest {
 protected:
  UiElement& MakeElement(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 position, Vec2 size) {
    UiElement& e = MakeObject(name, &parent).AddComponent<UiElement>();
    e.anchorMin = anchorMin;
    e.anchorMax = anchorMax;
    e.pivot = pivot;
    e.anchoredPosition = position;
    e.sizeDelta = size;
    return e;
  }
};

TEST_F(RectLayoutTest, AnchorsPivotsAndOffsetsPlaceARectangleInItsParent) {
  struct Case {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;
  };
  // The parent spans (100, 50)..(300, 150): 200 wide, 100 high.
  const UiRect parent{{100, 50}, {300, 150}};
  // Anchors pick a span of the parent, size is added to that span, and position moves the pivot.
  // Top-right corner: the anchor is (300, 150), the pivot lands on (295, 145), and 40×20 down and
  // left of it starts at (255, 125). With margins: 200×100 plus (-20, -10) gives 180×90 around the
  // centre (200, 100).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{180, 90}, {220, 110}}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {40, 20}, {{190, 85}, {230, 105}}},
      {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 20}, {{105, 55}, {145, 75}}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20}, {{255, 125}, {295, 145}}},
      {"top-right anchor, centre pivot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{280, 140}, {320, 160}}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{110, 55}, {290, 145}}},
      {"stretched, shifted", {0, 0}, {1, 1}, {0, 0}, {10, 0}, {0, 0}, {{110, 50}, {310, 150}}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {{100, 50}, {300, 80}}},
      {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{100, 50}, {200, 150}}},
  };
  for (const Case& c : cases) {
    UiElement& e = MakeObject(c.label).AddComponent<UiElement>();
    e.anchorMin = c.anchorMin;
    e.anchorMax = c.anchorMax;
    e.pivot = c.pivot;
    e.anchoredPosition = c.position;
    e.sizeDelta = c.size;
    EXPECT_TRUE(RectNear(RectLayout::Place(e, parent), c.expected)) << c.label;
  }
}

TEST_F(RectLayoutTest, TheCanvasScalerFollowsWidthHeightOrABlend) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  canvas->referenceResolution = {1280, 720};
  // Match 0 follows the width ratio and 1 the height ratio; between them the blend is geometric.
  // 2560×720 has ratios 2 and 1, so 0.5 gives the square root of 2, and 640×1440 has 0.5 and 2,
  // which cancel to 1.
  const Case cases[] = {
      {{1280, 720}, 0.5f, 1}, {{2560, 1440}, 0, 2},
      {{2560, 1440}, 1, 2},   {{2560, 720}, 0, 2},
      {{2560, 720}, 1, 1},    {{2560, 720}, 0.5f, std::sqrt(2.0f)},
      {{640, 720}, 0, 0.5f},  {{640, 1440}, 0.5f, 1},
      {{1280, 360}, 1, 0.5f}, {{1280, 360}, 2, 0.5f} /* the match is clamped to 0..1 */,
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(CanvasSpace::ScaleFactor(*canvas, c.screen), c.scale, 1e-5f)
        << c.screen.x << "×" << c.screen.y << " match " << c.match;
  }
}

TEST_F(RectLayoutTest, ExpandKeepsTheWholeReferenceOnScreenAtAnyShape) {
  struct Case {
    Vec2 screen;
    float scale;
  };
  canvas->referenceResolution = {1280, 720};
  canvas->screenMatchMode = CanvasScaleMode::Expand;
  // The smaller of the two ratios wins. 1024×768 gives 0.8 by width and about 1.07 by height, so
  // 0.8; 2560×1080 gives 2 and 1.5, so 1.5.
  const Case cases[] = {
      {{1280, 720}, 1}, {{1024, 768}, 0.8f}, {{2560, 1080}, 1.5f}, {{720, 1280}, 0.5625f}, {{2560, 1440}, 2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasSpace::ScaleFactor(*canvas, c.screen), c.scale, 1e-5f) << c.screen.x << "×" << c.screen.y;
}

TEST_F(RectLayoutTest, ScreenRectanglesGoThroughTheParentChainAndTheScale) {
  Screen::SetSize(400, 200);  // twice the reference: a canvas unit is 2 pixels
  GameObject& root = canvas->gameObject();
  UiElement& panel = MakeElement("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  GameObject& group = MakeObject("Group", &panel.gameObject());  // no rectangle of its own
  // Anchored to the panel's bottom-right corner at (190, 10), this covers (160, 10) to (190, 20)
  // in canvas units, and twice that in pixels.
  MakeElement("Corner", group, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 10});

  EXPECT_TRUE(RectNear(*RectLayout::LocalRect(panel.gameObject()), {{10, 10}, {190, 90}}));
  EXPECT_TRUE(RectNear(*RectLayout::ScreenRect(panel.gameObject()), {{20, 20}, {380, 180}}));
  EXPECT_TRUE(RectNear(*RectLayout::LocalRect(group), {{10, 10}, {190, 90}})) << "passes its parent's on";
  EXPECT_TRUE(
      RectNear(*RectLayout::ScreenRect(group.transform().Find("Corner")->gameObject()), {{320, 20}, {380, 40}}));
  EXPECT_TRUE(RectNear(*RectLayout::ScreenRect(root), {{0, 0}, {400, 200}})) << "the canvas fills the screen";
  // The result can be empty, which is why the calls above dereference it; outside a canvas there
  // is no rectangle.
  EXPECT_FALSE(RectLayout::ScreenRect(journal->gameObject())) << "not on a canvas";
}

TEST_F(RectLayoutTest, TheFirstUiElementOfAnObjectLaysItOut) {
  GameObject& object = MakeObject("Both", &canvas->gameObject());
  UiElement& first = object.AddComponent<UiElement>();
  // 10×10 around the canvas centre (100, 50) gives the expected corners; the 80×80 image would
  // give (60, 10) to (140, 90).
  first.sizeDelta = {10, 10};
  object.AddComponent<Image>().sizeDelta = {80, 80};
  EXPECT_TRUE(RectNear(*RectLayout::LocalRect(object), {{95, 45}, {105, 55}}));
}

TEST_F(RectLayoutTest, ACanvasInsideAnotherStartsAfresh) {
  UiElement& corner = MakeElement("Corner", canvas->gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 20});
  Canvas& inner = corner.gameObject().AddComponent<Canvas>();
  inner.referenceResolution = {100, 50};  // 2 pixels a unit on this screen
  // The inner canvas fills the screen, 100×50 units, whatever the size of the element it sits on.
  // The child covers (90, 40) to (100, 50) in its top-right corner, and times 2 that is (180, 80)
  // to (200, 100).
  UiElement& child = MakeElement("Child", corner.gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  EXPECT_EQ(RectLayout::CanvasOf(child.gameObject()), &inner);
  EXPECT_TRUE(RectNear(*RectLayout::ScreenRect(child.gameObject()), {{180, 80}, {200, 100}}));
}

TEST_F(RectLayoutTest, WorldCanvasesAreLaidOutOnTheirPlaneAndSeenThroughTheCamera) {
  Screen::SetSize(100, 100);
  GameObject& eye = MakeObject("Camera");
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Camera>();  // orthographic size 5: 10 pixels a world unit, origin at (50, 50)

  GameObject& bubble = MakeObject("Bubble");
  bubble.transform().SetPosition({1, 2, 0});
  bubble.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  Canvas& world = bubble.AddComponent<Canvas>();
  world.renderMode = CanvasRenderMode::WorldSpace;
  UiElement& frame = bubble.AddComponent<UiElement>();
  frame.sizeDelta = {300, 100};  // 3 × 1 world units around the object
  frame.pivot = {0.5f, 0};       // standing on it
  UiElement& label = MakeElement("Label", bubble, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, 0});

  // The bubble at (1, 2) appears at pixel (60, 70). Its 3×1 world units are 30×10 pixels, centred
  // across that point and rising from it. The label is 100 canvas units narrower, so 20 pixels
  // wide.
  EXPECT_TRUE(RectNear(*RectLayout::ScreenRect(bubble), {{45, 70}, {75, 80}}));
  EXPECT_TRUE(RectNear(*RectLayout::ScreenRect(label.gameObject()), {{50, 70}, {70, 80}}));
  // 10 pixels a world unit times the object's scale of 0.01.
  EXPECT_NEAR(CanvasSpace(world).pixelsPerUnit(), 0.1f, 1e-5f);

  eye.transform().SetPosition({1, 2, -10});
  EXPECT_TRUE(RectNear(*RectLayout::ScreenRect(bubble), {{35, 50}, {65, 60}})) << "follows the camera";
  eye.SetActive(false);
  EXPECT_FALSE(CanvasSpace(world).visible()) << "no camera, nothing seen";
}

}  // namespace
}  // namespace testing
}  // namespace cr
