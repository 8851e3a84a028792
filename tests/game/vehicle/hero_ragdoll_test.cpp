#include "game/vehicle/hero_ragdoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/level/game_manager.h"
#include "game/vehicle/hero_controller.h"
#include "tests/game/support/vehicle_fixture.h"

namespace cr::testing {
namespace {

using HeroRagdollTest = VehicleTest;

/// Whether a world point is inside what the main camera shows.
bool InView(const Camera& camera, Vec2 point) {
  const Vec3 screen = camera.WorldToScreenPoint({point.x, point.y, 0});
  return screen.x >= 0 && screen.x <= static_cast<float>(camera.pixelWidth()) && screen.y >= 0 &&
         screen.y <= static_cast<float>(camera.pixelHeight());
}

/// A hinge's two anchor points, in the torso's frame: apart when the joint has come loose.
Vec2 AnchorInTorso(const HingeJoint2D& hinge, const Transform& torso) {
  const Vec3 world = hinge.transform().TransformPoint({hinge.anchor.x, hinge.anchor.y, 0});
  return Vec2(torso.InverseTransformPoint(world));
}

struct DropCase {
  const char* name;
  float rotation;  // of the vehicle at the spawn, degrees
  Vec2 velocity;   // given to the vehicle's bodies on the first frame
  float spin;      // degrees/s
};

TEST_F(HeroRagdollTest, TheThrownHeroTumblesAndLandsInViewInOnePiece) {
  const DropCase cases[] = {
      {"tipped over at rest", 180, {0, 0}, 0},
      {"rolling forward", 150, {6, 0}, -60},
      {"rolling backwards", 180, {-5, 0}, 90},
      {"crashing at speed", 180, {14, -3}, -200},
  };
  for (const DropCase& row : cases) {
    sceneLog.clear();
    // Level 0's camera, which frames the road ahead of the vehicle, over flat ground.
    LoadLevel("tests/ragdoll");
    TurnTo(GameObject::FindWithTag("Spawn")->transform(), row.rotation);
    GameObject::FindWithTag("Spawn")->transform().SetPosition({0, 1.6f, 0});
    RunFrames(1);
    for (Rigidbody2D* part : bodies()) {
      part->SetVelocity(row.velocity);
      part->SetAngularVelocity(row.spin);
    }
    ASSERT_TRUE(RunUntil([&] { return manager().heroDropped; }, 300)) << row.name;

    GameObject& ragdoll = *hero().ragdollHero;
    const std::vector<Rigidbody2D*> parts = ragdoll.GetComponentsInChildren<Rigidbody2D>();
    const std::vector<HingeJoint2D*> hinges = ragdoll.GetComponentsInChildren<HingeJoint2D>();
    ASSERT_EQ(parts.size(), 6u) << "torso, head, two arms, two legs";
    ASSERT_EQ(hinges.size(), 5u);
    std::map<const HingeJoint2D*, Vec2> rest;
    for (const HingeJoint2D* hinge : hinges) rest[hinge] = AnchorInTorso(*hinge, ragdoll.transform());

    float turned = 0;
    float lastAngle = parts.front()->rotation();
    float lowest = 1e9f;
    float widest = 0;
    int frames = 0;
    const auto results = [&] { return std::find(sceneLog.begin(), sceneLog.end(), "LevelEnd") != sceneLog.end(); };
    while (!results() && frames < 600) {
      RunFrames(1);
      ++frames;
      const Camera& camera = *Camera::Current();
      for (const Rigidbody2D* part : parts)
        ASSERT_TRUE(InView(camera, part->position()))
            << row.name << ": " << part->gameObject().name << " left the view " << frames << " frames after the drop";
      for (const HingeJoint2D* hinge : hinges)
        widest = std::max(widest, glm::length(AnchorInTorso(*hinge, ragdoll.transform()) - rest[hinge]));
      turned += std::abs(parts.front()->rotation() - lastAngle);
      lastAngle = parts.front()->rotation();
      lowest = std::min(lowest, parts.front()->position().y);
    }
    EXPECT_TRUE(results()) << row.name << ": the results follow the drop";
    // Hitting the ground at the throw's full speed opens a hinge for a frame by less than a limb's width.
    EXPECT_LT(widest, 0.08f) << row.name << ": a hinge opened up";
    EXPECT_GT(turned, 45) << row.name << ": the hero tumbles";
    EXPECT_LT(lowest, 0.6f) << row.name << ": the hero comes down on the ground";
    EXPECT_LT(glm::length(parts.front()->velocity()), 3) << row.name << ": and has nearly come to rest";
  }
}

}  // namespace
}  // namespace cr::testing
