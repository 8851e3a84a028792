// Every shipped level holds what a level needs: the game controller, the spawn, the ground, one
// end, three cookies, its two decoration scenes, and a clear spawn over the ground.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/level/collectible.h"
#include "game/level/game_manager.h"
#include "game/mechanisms/end_station_cotnroller.h"
#include "game/mechanisms/level_end_rocket_controller.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_fixture.h"

namespace cr::testing {
namespace {

// Runs the same checks on each level number given as the parameter, starting from the vehicle
// fixture so that a real vehicle stands in the level.
class LevelCheck : public VehicleTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Active objects for which `count` holds.
  int Count(const std::function<bool(GameObject&)>& count) const {
    int found = 0;
    runtime->VisitObjects([&](GameObject& object) {
      if (object.activeInHierarchy() && count(object)) ++found;
      // Returning false lets the visit go on to the next object, which a full count needs.
      return false;
    });
    return found;
  }
};

TEST_P(LevelCheck, HoldsWhatALevelNeeds) {
  const std::string level = std::to_string(GetParam());
  // A number without a scene file is skipped, not failed, so the range below may be wider than the
  // set of levels present.
  if (!std::filesystem::exists(CR_SOURCE_DIR "/assets/scenes/" + level + ".json")) GTEST_SKIP() << "not shipped";
  LoadLevel(level);
  ASSERT_EQ(runtime->ActiveSceneName(), level) << "the level file loads, every template it names included";
  RunFrames(1);
  // The decoration scenes are named after the level: level 3 must have logged 3_details and
  // 3_extras by the end of the first frame.
  for (const std::string decoration : {"_details", "_extras"})
    EXPECT_NE(std::find(sceneLog.begin(), sceneLog.end(), level + decoration), sceneLog.end())
        << level + decoration << " loads";

  GameObject* controller = GameObject::FindWithTag("GameController");
  ASSERT_TRUE(controller && controller->GetComponent<GameManager>()) << "a game manager tagged GameController";
  GameObject* spawn = GameObject::FindWithTag("Spawn");
  ASSERT_TRUE(spawn) << "an object tagged Spawn";
  const int track = Layers::NameToLayer("Track");
  // One object has to meet all three conditions. A Terrain tag on one object and a collider on
  // another do not add up to ground.
  EXPECT_GE(
      Count([&](GameObject& o) { return o.tag == "Terrain" && o.layer == track && o.GetComponent<Collider2D>(); }), 1)
      << "solid ground tagged Terrain on the Track layer";
  // An object carrying both components would count once, while two separate ends give 2 and fail.
  EXPECT_EQ(Count([](GameObject& o) {
              return o.GetComponent<EndStationCotnroller>() || o.GetComponent<LevelEndRocketController>();
            }),
            1)
      << "exactly one end station or rocket";
  EXPECT_EQ(Count([](GameObject& o) { return o.GetComponent<Collectible>() != nullptr; }), 3) << "three cookies";

  // The spawn: over ground, with room for the vehicle, no cookie taken at once. The vehicle itself
  // steps aside for the look.
  vehicle().transform().root().gameObject().SetActive(false);
  const Vec2 at(spawn->transform().position());
  // The mask has only the Track bit set, so other layers neither block the ray nor pass for
  // ground.
  const auto ground = Physics2D::Raycast(at, {0, -1}, 4.0f, 1u << track);
  EXPECT_TRUE(ground) << "ground within 4 m below the spawn";
  // The three circles together span 1.9 units to each side of the spawn and reach from 0.5 below
  // it to 1.3 above. With the ray, this means the ground must begin lower than 0.5 but within 4
  // units under the spawn.
  for (const float dx : {-1.0f, 0.0f, 1.0f})
    EXPECT_EQ(Physics2D::OverlapCircle(at + Vec2{dx, 0.4f}, 0.9f), nullptr)
        << "something solid where the vehicle appears (" << dx << " m along)";
  runtime->VisitObjects([&](GameObject& object) {
    if (object.GetComponent<Collectible>()) {
      // The distance ignores depth, and exactly 4 units is already too close.
      EXPECT_GT(glm::distance(Vec2(object.transform().position()), at), 4.0f) << "a cookie at the spawn";
    }
    return false;
  });
}

// The upper bound is exclusive: the levels are 0 to 11.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCheck, ::testing::Range(0, 12), [](const ::testing::TestParamInfo<int>& level) {
  return "level" + std::to_string(level.param);
});

}  // namespace
}  // namespace cr::testing
