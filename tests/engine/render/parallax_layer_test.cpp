/*
 * Checks where a parallax layer and its children stand for a given camera. The layer's place
 * follows from where it was put and where the camera is now: start + factor × (camera - start),
 * with no sum kept from frame to frame. With a repeat width, children are also shifted by whole
 * periods to stay near the view. The tests move the camera, run or draw a frame, then read
 * transforms or pixels.
 */
#include "engine/render/parallax_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

class ParallaxTest : public RenderTest {
 protected:
  ParallaxLayer& MakeLayer(Vec3 at, Vec2 factor, float repeatWidth = 0) {
    GameObject& object = GameObject::Create("Layer");
    object.transform().SetPosition(at);
    ParallaxLayer& layer = object.AddComponent<ParallaxLayer>();
    layer.factor = factor;
    layer.repeatWidth = repeatWidth;
    return layer;
  }
};

TEST_F(ParallaxTest, LayerMovesItsShareOfTheCamerasWayFromWhereItWasPlaced) {
  struct Case {
    Vec2 factor;
    Vec2 expected;
  };
  // Placed at (10, 2); the camera goes from there to (30, 7).
  const Case cases[] = {{{0, 0}, {10, 2}}, {{1, 1}, {30, 7}}, {{0.5f, 0.2f}, {20, 3}}, {{0.9f, 0.6f}, {28, 5}}};
  for (const Case& row : cases) {
    Camera& camera = MakeCamera({10, 2, -10});
    ParallaxLayer& layer = MakeLayer({10, 2, 5}, row.factor);
    DrawFrame();
    EXPECT_NEAR(layer.transform().position().x, 10, 1e-4);
    // Frames without drawing in between (headless runs) change nothing: only the camera's place counts.
    camera.transform().SetPosition({30, 7, -10});
    // Five frames must give what one gives; a layer adding up its steps would drift further with
    // each.
    for (int frame = 0; frame < 5; ++frame) runtime.Frame(1.0 / 60);
    // For factor (0.9, 0.6) this is 10 + 0.9 × 20 = 28 and 2 + 0.6 × 5 = 5.
    const Vec3 at = layer.transform().position();
    EXPECT_NEAR(at.x, row.expected.x, 1e-4) << row.factor.x;
    EXPECT_NEAR(at.y, row.expected.y, 1e-4) << row.factor.y;
    EXPECT_EQ(at.z, 5) << "depth is kept";
    // The next row makes its own camera and layer, so this pair has to go first.
    Destroy(camera.gameObject());
    Destroy(layer.gameObject());
    DrawFrame();
  }
}

TEST_F(ParallaxTest, ChildrenRepeatEveryPeriodWhereverTheCameraLooks) {
  Camera& camera = MakeCamera();
  // Four 4-unit bands side by side fill one 16-unit period, which exceeds the 10-unit view by a band.
  ParallaxLayer& layer = MakeLayer({0, 0, 0}, {0, 0}, 16);
  const Color colours[] = {kRedColor, kBlueColor, {1, 1, 1, 1}, {0, 1, 0, 1}};
  const Rgba expected[] = {kRed, kBlue, kWhite, kGreen};
  for (int i = 0; i < 4; ++i) {
    // The centres 2, 6, 10 and 14 make the bands cover 0 to 16 without a gap.
    SpriteRenderer& band = MakeSprite("Band", {2.0f + 4.0f * static_cast<float>(i), 0, 0}, {4, 10}, colours[i]);
    band.transform().SetParent(&layer.transform());
  }
  for (const float eye : {0.0f, 37.0f, -250.0f, 1000.5f}) {
    camera.transform().SetPosition({eye, 0, -10});
    DrawFrame();
    for (const float dx : {-4.5f, -2.7f, -0.6f, 0.3f, 1.9f, 4.4f}) {
      const float x = eye + dx;
      // Folds x into 0 to 16. With the camera at -250 and dx = 0.3, x = -249.7 becomes -249.7 +
      // 256 = 6.3, which is band 1, blue. Rounding down, not towards zero, keeps this right for
      // negative x.
      const float inPeriod = x - 16.0f * std::floor(x / 16.0f);
      const int band = static_cast<int>(inPeriod / 4.0f);
      // Skip the pixels right at a band's edge, where rounding decides.
      if (std::abs(inPeriod - 4.0f * std::round(inPeriod / 4.0f)) < 0.2f) continue;
      EXPECT_TRUE(Near(At({x, 0}), expected[band])) << "camera at " << eye << ", x " << x;
    }
    // Half a period is 8, so a band further away than that would have a nearer copy.
    for (const Transform* child : layer.transform().children())
      EXPECT_LE(std::abs(child->position().x - eye), 8.0f) << "each band is at its copy nearest the view";
  }
}

TEST_F(ParallaxTest, LayerMadeInTheFrameItIsFirstDrawnStartsWherePlaced) {
  MakeCamera({3, 0, -10});
  // The camera shares the layer's x, so x must not change, while y becomes 1 + 0.5 × (0 - 1) =
  // 0.5.
  ParallaxLayer& layer = MakeLayer({3, 1, 0}, {0.5f, 0.5f});
  module.Render();  // before the layer's first start
  EXPECT_NEAR(layer.transform().position().x, 3, 1e-4);
  EXPECT_NEAR(layer.transform().position().y, 0.5f, 1e-4) << "half of the way to the camera, 1 unit below";
}

}  // namespace
}  // namespace cr::testing
