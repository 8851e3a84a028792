/*
 * Spawns backdrops, props and the objects at a level's ends by their template names and checks
 * that each one exists and that nothing is logged on the way. Backdrops are also measured: their
 * repeating layers must be wide enough for the widest view. A log capture is opened before the
 * first spawn and read after some running time, so it covers both loading and the first frames.
 * Any captured line fails the test, whatever its severity.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/sky_gradient.h"
#include "engine/render/sprite_renderer.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

using SceneryTemplatesTest = InteractablesTest;

// The widest view: orthographic size 7 zoomed out 1.5 times on a 16:9 picture.
constexpr float kWidestView = 2 * 7 * 1.5f * 16 / 9;

// Walks from each backdrop to its parallax layers and from those to their direct children, whose
// sprites are the tiles.
TEST_F(SceneryTemplatesTest, EveryBackdropHasASkyAndThreeLayersThatCoverTheWidestView) {
  const char* names[] = {"Countryside", "Fields",    "River",  "Orchard", "Forest",    "Town",
                         "CityDusk",    "CityNight", "Canyon", "Desert",  "LaunchSite"};
  LogCapture log;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    GameObject* backdrop = runtime->Spawn(std::string("Backdrops/") + name, {0, 0, 0});
    ASSERT_NE(backdrop, nullptr);
    const SkyGradient* sky = backdrop->GetComponent<SkyGradient>();
    ASSERT_NE(sky, nullptr);
    EXPECT_GE(sky->colors.size(), 2u);
    int repeating = 0;
    for (const ParallaxLayer* layer : backdrop->GetComponentsInChildren<ParallaxLayer>()) {
      // A layer without a repeat width does not wrap, so it is neither measured nor counted
      // towards the three.
      if (layer->repeatWidth <= 0) continue;
      ++repeating;
      float widest = 0;
      for (const Transform* child : layer->transform().children())
        if (const SpriteRenderer* sprite = child->gameObject().GetComponent<SpriteRenderer>())
          if (!sprite->sprite.empty()) widest = std::max(widest, sprite->size.x);
      // A tile may jump by the repeat width only while it is out of sight, which takes the view
      // plus one whole tile. The view is 14 × 1.5 × 16 / 9, about 37.3, so with tiles 8 wide the
      // layer must repeat over more than 45.3.
      EXPECT_GT(layer->repeatWidth, kWidestView + widest) << layer->gameObject().name << ": a gap would show";
      EXPECT_LE(widest, 8.5f) << layer->gameObject().name << ": tiles stay small enough to rasterise sharply";
      EXPECT_GT(layer->factor.x, 0);
      EXPECT_LT(layer->factor.x, 1);
    }
    EXPECT_GE(repeating, 3) << "far, mid and near";
    // Removes the backdrop before the next one is spawned at the same place.
    Destroy(*backdrop);
  }
  RunSeconds(0.1f);
  for (const LogCapture::Line& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(SceneryTemplatesTest, PropsAndTheLevelsEndsSpawnWithoutComplaint) {
  const char* names[] = {"Scenery/Countryside/Tree",
                         "Scenery/Countryside/AppleTree",
                         "Scenery/Countryside/Bush",
                         "Scenery/Countryside/Fence",
                         "Scenery/Countryside/HayBale",
                         "Scenery/Countryside/Windmill",
                         "Scenery/Countryside/House",
                         "Scenery/Countryside/Barn",
                         "Scenery/Countryside/Signpost",
                         "Scenery/Forest/Pine",
                         "Scenery/Forest/Rock",
                         "Scenery/Forest/Waterfall",
                         "Scenery/City/Building",
                         "Scenery/City/StreetLamp",
                         "Scenery/City/WelcomeBanner",
                         "Scenery/Canyon/RockSpire",
                         "Scenery/Canyon/Cactus",
                         "Scenery/Canyon/MeteorCrater",
                         "Scenery/LaunchSite/Gantry",
                         "Scenery/LaunchSite/FuelTank",
                         "Scenery/LaunchSite/Fence",
                         "Scenery/LaunchSite/LaunchPad",
                         "Scenery/StartGate",
                         "Scenery/FinishArea",
                         "EndStation",
                         "EndRocket"};
  LogCapture log;
  float x = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Nothing is read from the object, so a missing template is noted and the remaining names are
    // still tried.
    EXPECT_NE(runtime->Spawn(name, {x, 0, 0}), nullptr);
    // Sets the 26 objects 30 units apart, the last at x = 750, so that they all run together below
    // without overlapping at their origins.
    x += 30;
  }
  RunSeconds(1);
  for (const LogCapture::Line& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace cr::testing
