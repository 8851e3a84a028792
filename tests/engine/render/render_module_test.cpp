/*
 * Draws small scenes through the whole render module and checks single pixels and the visibility
 * it reports. Tests place sprites so that chosen points tell the possible outcomes apart, then
 * sample them after DrawFrame. Visibility is also worked out while drawing, so a moved or disabled
 * sprite needs another frame before it is checked. With the usual camera the view spans ±5 units,
 * which the edge positions rely on.
 */
#include "engine/render/render_module.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

TEST_F(RenderTest, ClearsToTheCameraBackgroundOrBlackWithoutACamera) {
  MakeSprite("Box", {0, 0, 0}, {2, 2}, kRedColor);
  DrawFrame();
  const std::vector<std::uint8_t> pixels = display.ReadPixels();
  // The first pixel of the buffer is read directly, because At needs a camera. It is a corner,
  // well away from the box.
  EXPECT_TRUE(Near({pixels[0], pixels[1], pixels[2], pixels[3]}, kBlack));

  Camera& camera = MakeCamera();
  camera.backgroundColor = {0, 0.5f, 1, 1};
  DrawFrame();
  // This point lies outside the 2×2 box; half green comes out as 128.
  EXPECT_TRUE(Near(At({-4, 4}), {0, 128, 255}));
  EXPECT_TRUE(Near(At({0, 0}), kRed));
}

// The layers rank Background, Default, Vehicle, Foreground, as the fixture defines them. Order
// matters within a layer, and creation only when both are equal.
struct SortCase {
  const char* label;
  const char* redLayer;
  int redOrder;
  const char* blueLayer;
  int blueOrder;
  bool redMadeFirst;
  bool redOnTop;
};

TEST_F(RenderTest, SortingLayerThenOrderThenCreationDecidesWhatIsOnTop) {
  const SortCase cases[] = {
      {"same place: the newer on top", "Default", 0, "Default", 0, true, false},
      {"same place, made the other way round", "Default", 0, "Default", 0, false, true},
      {"order beats creation", "Default", 1, "Default", 0, true, true},
      {"lower order under", "Default", -1, "Default", 0, false, false},
      {"layer beats order", "Foreground", -5, "Default", 10, true, true},
      {"background under default", "Background", 10, "Default", 0, false, false},
      {"unknown layer sorts as default", "NoSuchLayer", 1, "Default", 0, true, true},
      {"unknown layer above background", "NoSuchLayer", 0, "Background", 5, true, true},
  };
  MakeCamera();
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Red spans x −3..1 and blue −1..3: they overlap around x = 0.
    SpriteRenderer* red = nullptr;
    SpriteRenderer* blue = nullptr;
    // Red is made either before or after blue, so that creation order is the only thing this flag
    // changes.
    if (c.redMadeFirst) red = &MakeSprite("Red", {-1, 0, 0}, {4, 2}, kRedColor);
    blue = &MakeSprite("Blue", {1, 0, 0}, {4, 2}, kBlueColor);
    if (!c.redMadeFirst) red = &MakeSprite("Red", {-1, 0, 0}, {4, 2}, kRedColor);
    red->sortingLayer = c.redLayer;
    red->sortingOrder = c.redOrder;
    blue->sortingLayer = c.blueLayer;
    blue->sortingOrder = c.blueOrder;
    DrawFrame();
    EXPECT_TRUE(Near(At({0, 0}), c.redOnTop ? kRed : kBlue));
    // Outside the overlap both colours must show, which proves that the covered sprite was drawn
    // too.
    EXPECT_TRUE(Near(At({-2.5f, 0}), kRed));
    EXPECT_TRUE(Near(At({2.5f, 0}), kBlue));
    // Leftover sprites would appear in the next case's picture.
    Destroy(red->gameObject());
    Destroy(blue->gameObject());
  }
}

TEST_F(RenderTest, TranslucentSpritesBlendOverWhatIsBehind) {
  MakeCamera();
  MakeSprite("Red", {0, 0, 0}, {4, 4}, kRedColor);
  // Glass is newer, so it lies on top. It spans x −1 to 3 and red −2 to 2, which leaves −1.5 red
  // alone and 2.5 glass alone.
  MakeSprite("Glass", {1, 0, 0}, {4, 4}, {0, 0, 1, 0.5f});
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), {128, 0, 128}, 3));   // half blue over red
  EXPECT_TRUE(Near(At({2.5f, 0}), {0, 0, 128}, 3));  // half blue over black
  EXPECT_TRUE(Near(At({-1.5f, 0}), kRed));
}

TEST_F(RenderTest, TransformRotationAndScaleApply) {
  MakeCamera();
  SpriteRenderer& bar = MakeSprite("Bar", {0, 0, 0}, {4, 1}, kRedColor);
  bar.transform().SetLocalScale({1, 2, 1});    // 4 × 2 ...
  bar.transform().SetEulerAngles({0, 0, 90});  // ... standing up: 2 wide, 4 tall
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 1.8f}), kRed));
  // Only the scaled bar reaches x = 0.9, since unscaled it would be 0.5 wide each side. Had the
  // scale come after the turn, the bar would be 8 tall and cover y = 2.3 below.
  EXPECT_TRUE(Near(At({0.9f, -1.8f}), kRed));
  EXPECT_TRUE(Near(At({1.5f, 0}), kBlack));
  EXPECT_TRUE(Near(At({0, 2.3f}), kBlack));
}

TEST_F(RenderTest, CircleFillsTheEllipseInsideItsRectangle) {
  MakeCamera();
  SpriteRenderer& disc = MakeSprite("Disc", {0, 0, 0}, {4, 4}, kRedColor);
  disc.shape = SpriteShape::Circle;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), kRed));
  EXPECT_TRUE(Near(At({1.85f, 0}), kRed));
  EXPECT_TRUE(Near(At({0, -1.85f}), kRed));
  // The corner point is about 2.4 from the centre, beyond the radius of 2 but inside the 4×4
  // rectangle.
  EXPECT_TRUE(Near(At({1.7f, 1.7f}), kBlack));  // the rectangle's corner stays empty
}

TEST_F(RenderTest, PerspectiveCameraShrinksWithDistance) {
  Camera& camera = MakeCamera();
  camera.orthographic = false;
  camera.fieldOfView = 90;  // at depth 10 the view is 20 units tall: 5 pixels a unit
  // The far sprite is made later and would cover this one at equal order, hence its order of −1.
  MakeSprite("Near", {0, 0, 0}, {4, 4}, kRedColor);
  // Three times as big but twice as far: it looks one and a half times as big, ±3 in the z = 0 plane.
  MakeSprite("Far", {0, 0, 10}, {12, 12}, kBlueColor).sortingOrder = -1;
  DrawFrame();
  // At projects points in the z = 0 plane. Near reaches 2 there and Far 6 × 10 / 20 = 3, so 1.8 is
  // on Near, 2.5 on Far alone and 3.5 on neither.
  EXPECT_TRUE(Near(At({1.8f, 0}), kRed));
  EXPECT_TRUE(Near(At({2.5f, 0}), kBlue));
  EXPECT_TRUE(Near(At({0, 3.5f}), kBlack));
}

TEST_F(RenderTest, SpriteImageFromSvgIsDrawn) {
  MakeCamera().backgroundColor = {0, 0, 1, 1};
  // A white tint leaves the image's own colours unchanged.
  SpriteRenderer& cookie = MakeSprite("Cookie", {0, 0, 0}, {8, 8}, {1, 1, 1, 1});
  cookie.sprite = "demo/cookie.svg";
  DrawFrame();
  const Rgba dough = At({0, 1.2f});
  EXPECT_GT(dough.r, 150);  // baked dough, not the blue background
  EXPECT_LT(dough.b, 140);
  EXPECT_TRUE(Near(At({-3.9f, 3.9f}), kBlue));  // transparent corner
}

TEST_F(RenderTest, MissingImageDrawsNothing) {
  MakeCamera();
  SpriteRenderer& ghost = MakeSprite("Ghost", {0, 0, 0}, {4, 4}, kRedColor);
  ghost.sprite = "demo/no-such-image.png";
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), kBlack));
  // Visibility goes by the sprite's rectangle being in view, not by whether an image was found to
  // draw.
  EXPECT_TRUE(ghost.isVisible());
}

TEST_F(RenderTest, OverlaysDrawOverTheSpritesInOrder) {
  MakeCamera();
  MakeSprite("Box", {0, 0, 0}, {10, 10}, kRedColor).sortingLayer = "Foreground";
  // Overlay rectangles are in pixels from the top left. This one covers the left half, and the
  // next its upper part; blue there shows that overlays run in the order they were added.
  module.AddOverlay([](Display&, DrawList& frame) { frame.AddRectangle({0, 0, 50, 100}, {0, 1, 0, 1}); });
  module.AddOverlay([](Display&, DrawList& frame) { frame.AddRectangle({0, 0, 50, 50}, {0, 0, 1, 1}); });
  DrawFrame();
  EXPECT_TRUE(Near(At({-2, 2}), kBlue));
  EXPECT_TRUE(Near(At({-2, -2}), kGreen));
  EXPECT_TRUE(Near(At({2, 0}), kRed));
}

struct ImageCase {
  const char* label;
  bool flipX, flipY;
  // In fractions of the image, so 0.5 swaps the halves and whole numbers change nothing.
  Vec2 offset;
  // What is seen at the rectangle's quadrant centres.
  Rgba topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(ImageRenderTest, FlipsMirrorAndOffsetsScrollTheImage) {
  const ImageCase cases[] = {
      {"as is", false, false, {0, 0}, kRed, kGreen, kBlue, kWhite},
      {"flip x", true, false, {0, 0}, kGreen, kRed, kWhite, kBlue},
      {"flip y", false, true, {0, 0}, kBlue, kWhite, kRed, kGreen},
      {"flip both", true, true, {0, 0}, kWhite, kBlue, kGreen, kRed},
      {"half across", false, false, {0.5f, 0}, kGreen, kRed, kWhite, kBlue},
      {"half up", false, false, {0, 0.5f}, kBlue, kWhite, kRed, kGreen},
      {"whole turns", false, false, {2, -1}, kRed, kGreen, kBlue, kWhite},
  };
  MakeCamera();
  SpriteRenderer& sprite = MakeSprite("Picture", {0, 0, 0}, {4, 4}, {1, 1, 1, 1});
  sprite.sprite = kQuadrants;
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The same sprite serves all cases, so all three fields are set each time and nothing carries
    // over.
    sprite.flipX = c.flipX;
    sprite.flipY = c.flipY;
    sprite.textureOffset = c.offset;
    DrawFrame();
    EXPECT_TRUE(Near(At({-1, 1}), c.topLeft));
    EXPECT_TRUE(Near(At({1, 1}), c.topRight));
    EXPECT_TRUE(Near(At({-1, -1}), c.bottomLeft));
    EXPECT_TRUE(Near(At({1, -1}), c.bottomRight));
  }
}

TEST_F(ImageRenderTest, QuarterOffsetWrapsInsideAQuadrant) {
  MakeCamera();
  SpriteRenderer& sprite = MakeSprite("Picture", {0, 0, 0}, {4, 4}, {1, 1, 1, 1});
  sprite.sprite = kQuadrants;
  // The column read is (x + 2) / 4 + 0.25. At x = −1.6 that is 0.35, in the red half; at −0.5 it
  // is 0.625, green; at 1.6 it is 1.15, which wraps to 0.15 and is red again.
  sprite.textureOffset = {0.25f, 0};
  DrawFrame();
  // Along the top row the image is read from a quarter in: red, green, green, then red again.
  EXPECT_TRUE(Near(At({-1.6f, 1}), kRed));
  EXPECT_TRUE(Near(At({-0.5f, 1}), kGreen));
  EXPECT_TRUE(Near(At({0.5f, 1}), kGreen));
  EXPECT_TRUE(Near(At({1.6f, 1}), kRed));
}

TEST_F(ImageRenderTest, TintMultipliesTheImage) {
  MakeCamera();
  SpriteRenderer& sprite = MakeSprite("Picture", {0, 0, 0}, {4, 4}, {1, 0.5f, 0, 1});
  sprite.sprite = kQuadrants;
  DrawFrame();
  EXPECT_TRUE(Near(At({1, -1}), {255, 128, 0}));  // white × tint
  EXPECT_TRUE(Near(At({1, 1}), {0, 128, 0}));     // green × tint
}

/// Counts OnBecameInvisible calls on its object.
class VisibilityProbe : public Component {
 public:
  int invisibleCalls = 0;
  void OnBecameInvisible() override { ++invisibleCalls; }
};

TEST_F(RenderTest, OnBecameInvisibleFiresWhenARendererLeavesTheView) {
  MakeCamera();
  SpriteRenderer& sprite = MakeSprite("Runner", {0, 0, 0}, {1, 1}, kRedColor);
  // The probe sits on the renderer's own object, which is where the call is delivered.
  auto& probe = sprite.gameObject().AddComponent<VisibilityProbe>();
  DrawFrame();
  EXPECT_TRUE(sprite.isVisible());
  EXPECT_EQ(probe.invisibleCalls, 0);

  // The sprite spans 4.9 to 5.9 here and the view ends at 5. Moved to 5.6 it spans 5.1 to 6.1 and
  // is wholly out.
  sprite.transform().SetPosition({5.4f, 0, 0});  // half out of the right edge: still seen
  DrawFrame();
  EXPECT_EQ(probe.invisibleCalls, 0);

  sprite.transform().SetPosition({5.6f, 0, 0});
  DrawFrame();
  EXPECT_FALSE(sprite.isVisible());
  EXPECT_EQ(probe.invisibleCalls, 1);
  DrawFrame();
  EXPECT_EQ(probe.invisibleCalls, 1);  // once per leaving, not every frame out of view

  sprite.transform().SetPosition({0, 0, 0});
  // The sprite must be seen again first; otherwise disabling it would not count as leaving the
  // view.
  DrawFrame();
  sprite.SetEnabled(false);  // switched off while in view counts as leaving it
  DrawFrame();
  EXPECT_EQ(probe.invisibleCalls, 2);
}

TEST_F(RenderTest, RendererNeverSeenIsNeverReportedInvisible) {
  MakeCamera();
  SpriteRenderer& sprite = MakeSprite("Offstage", {50, 0, 0}, {1, 1}, kRedColor);
  auto& probe = sprite.gameObject().AddComponent<VisibilityProbe>();
  DrawFrame();
  // The second frame checks that staying out of view is not mistaken for leaving it.
  DrawFrame();
  EXPECT_FALSE(sprite.isVisible());
  EXPECT_EQ(probe.invisibleCalls, 0);
}

// Positions are world ones with the camera at z = −10, so z = −20 is behind it and z = 50 is at
// depth 60.
struct ViewCase {
  const char* label;
  bool orthographic;
  Vec3 position;
  bool visible;
};

TEST_F(RenderTest, ViewCoversTheScreenBetweenTheClipPlanes) {
  const ViewCase cases[] = {
      {"ortho centre", true, {0, 0, 0}, true},
      {"ortho off the top", true, {0, 5.6f, 0}, false},
      {"ortho corner overlap", true, {-5.4f, -5.4f, 0}, true},
      {"ortho behind the camera", true, {0, 0, -20}, false},
      {"ortho beyond the far plane", true, {0, 0, 1000}, false},
      {"perspective centre", false, {0, 0, 0}, true},
      {"perspective far but wide view", false, {20, 0, 50}, true},
      {"perspective behind the camera", false, {0, 0, -20}, false},
      {"perspective beyond the far plane", false, {0, 0, 2000}, false},
  };
  Camera& camera = MakeCamera();
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.label);
    camera.orthographic = c.orthographic;
    SpriteRenderer& sprite = MakeSprite("Probe", c.position, {1, 1}, kRedColor);
    DrawFrame();
    // Read after the frame that settles visibility and before the sprite is destroyed.
    EXPECT_EQ(sprite.isVisible(), c.visible);
    Destroy(sprite.gameObject());
  }
}

}  // namespace
}  // namespace cr::testing
