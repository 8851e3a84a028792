/*
 * Checks the life of pooled meteors: filling the cache, launching, diving at a point fixed at
 * launch, rebounding while fading, and going idle again at the launch point. The fixture builds a
 * spawner and a target by hand, and the tests step the runtime in frames of 1/60 s, so positions,
 * angles and alpha can be predicted frame by frame. A launched meteor moves from enemyCache to
 * deployedEnemies and stays there when idle, until a launch finds the cache empty and collects it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "collectibles_fixture.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternions.h"
#include "engine/render/sprite_renderer.h"
#include "game/vehicle/enemy_spawner.h"
#include "game/vehicle/meteor.h"

namespace cr::testing {
namespace {

/// A spawner with its launch point at (0, 40) and a target at the origin; no level around it.
class MeteorTest : public GameTest {
 protected:
  MeteorTest() {
    GameObject& launch = GameObject::Create("LaunchPoint");
    launch.transform().SetParent(&spawnerObject.transform());
    launch.transform().SetLocalPosition({0, 40, 0});
    spawner = &spawnerObject.AddComponent<EnemySpawner>();
    spawner->Prepare(target.transform(), 0.8f, 1.2f);
  }

  std::vector<Meteor*> AllMeteors() const { return runtime->FindObjectsOfType<Meteor>(); }
  // The launch point has to stay the spawner's first child. Meteors hang below it, so a local
  // position of zero means a meteor is at the launch point.
  Transform& launchPoint() const { return spawnerObject.transform().GetChild(0); }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) runtime->Frame(1.0 / 60.0);
  }

  // These initialisers run before the constructor body, which needs both objects for parenting the
  // launch point and for Prepare.
  GameObject& spawnerObject = GameObject::Create("EnemySpawner");
  GameObject& target = GameObject::Create("Target");
  EnemySpawner* spawner = nullptr;
};

TEST_F(MeteorTest, PoolHoldsOneMoreMeteorThanAskedFor) {
  const struct {
    int size;
    std::size_t made;
  } cases[] = {{5, 6}, {0, 1}, {-1, 0}};
  for (const auto& c : cases) {
    // Each case refills an empty cache, because the size check counts whatever is left in it. The
    // frame after Destroy comes before the refill, so AllMeteors is not asked about the previous
    // case's meteors.
    spawner->enemyCache.clear();
    for (Meteor* m : AllMeteors()) Destroy(m->gameObject());
    RunFrames(1);
    spawner->PopulateEnemyCache(c.size);
    EXPECT_EQ(spawner->enemyCache.size(), c.made) << "size " << c.size;
    EXPECT_EQ(spawner->enemyCacheSize, c.size);
    for (Meteor* m : AllMeteors()) {
      EXPECT_TRUE(m->isIdle());
      EXPECT_EQ(m->transform().parent(), &launchPoint());
      EXPECT_EQ(m->transform().localPosition(), Vec3(0, 0, 0));
    }
  }
}

TEST_F(MeteorTest, SeventhLaunchMakesANewMeteorAndIdleOnesReturnOnlyWhenTheCacheRunsDry) {
  spawner->PopulateEnemyCache(5);
  const std::vector<Meteor*> pooled = AllMeteors();
  ASSERT_EQ(pooled.size(), 6u);
  for (int i = 0; i < 7; ++i) spawner->SpawnEnemy();
  EXPECT_EQ(AllMeteors().size(), 7u) << "six from the pool, one made for the seventh launch";
  EXPECT_TRUE(spawner->enemyCache.empty());
  ASSERT_EQ(spawner->deployedEnemies.size(), 7u);
  // This relies on AllMeteors listing the pool in the same order as the cache hands it out.
  for (std::size_t i = 0; i < pooled.size(); ++i)
    EXPECT_EQ(spawner->deployedEnemies[i].Get(), pooled[i]) << "launch order";
  for (const auto& m : spawner->deployedEnemies) EXPECT_EQ(m->state, MeteorState::Attacking);

  // Dive 40 units at 2 a frame, rebound 5 at 1 a frame, and a frame or two of state changes.
  RunFrames(40);
  for (const auto& m : spawner->deployedEnemies) ASSERT_TRUE(m->isIdle());
  EXPECT_EQ(spawner->deployedEnemies.size(), 7u) << "idle meteors wait in the deployed list";

  // The eighth launch finds the cache empty, takes back all seven idle meteors and sends the first
  // out again, which leaves six cached and one deployed.
  spawner->SpawnEnemy();
  EXPECT_EQ(AllMeteors().size(), 7u) << "the finished meteors were collected, not new ones made";
  EXPECT_EQ(spawner->enemyCache.size(), 6u);
  ASSERT_EQ(spawner->deployedEnemies.size(), 1u);
  EXPECT_EQ(spawner->deployedEnemies[0].Get(), pooled[0]);
}

TEST_F(MeteorTest, DiveSpinsStraightAtTheFixedPointThenReboundsFadingAndReturns) {
  target.transform().SetPosition({-5, 0, 0});  // aim: (0, 0), straight below the launch point
  spawner->PopulateEnemyCache(0);
  // Size 0 makes a single meteor. The reference is taken before the launch, which removes it from
  // the cache.
  Meteor& meteor = *spawner->enemyCache.front();
  auto& sprite = *meteor.GetComponent<SpriteRenderer>();
  spawner->SpawnEnemy();
  target.transform().SetPosition({100, 0, 0});  // moving on after the launch changes nothing
  EXPECT_EQ(meteor.attackPoint, Vec3(0, 0, 0));

  // Twenty frames at 2 units cover the 40 unit drop, and 4 degrees a frame bring the spin to 80.
  float angle = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    RunFrames(1);
    EXPECT_NEAR(meteor.transform().position().y, 40 - 2 * frame, 1e-4f) << "frame " << frame;
    EXPECT_NEAR(meteor.transform().position().x, 0, 1e-4f);
    angle += 4;
    EXPECT_NEAR(ZAngleDegrees(meteor.transform().rotation()), angle, 1e-2f) << "counter-clockwise spin";
  }
  RunFrames(1);
  EXPECT_EQ(meteor.state, MeteorState::HasHit);
  RunFrames(1);
  EXPECT_EQ(meteor.state, MeteorState::PostAttacking);

  // The rebound goes up and to the left, one unit a step. Alpha lags a step behind: 1 after the
  // first, 0.4 after the fourth.
  const Vec3 away = glm::normalize(Vec3(-5, 5, 0));
  for (int step = 1; step <= 4; ++step) {
    RunFrames(1);
    EXPECT_NEAR(sprite.color.a, 1 - (step - 1) / 5.0f, 1e-4f) << "alpha set from the distance before the step";
    const Vec3 at = meteor.transform().position();
    EXPECT_NEAR(at.x, away.x * step, 1e-4f);
    EXPECT_NEAR(at.y, away.y * step, 1e-4f);
    angle -= 4;
    EXPECT_NEAR(ZAngleDegrees(meteor.transform().rotation()), angle, 1e-2f) << "clockwise on the way back";
  }
  // The fifth step ends about 5 away, where rounding decides whether one more step is needed.
  for (int frame = 0; frame < 3 && meteor.state == MeteorState::PostAttacking; ++frame) RunFrames(1);
  EXPECT_EQ(meteor.state, MeteorState::HasFinished);
  EXPECT_GE(glm::distance(meteor.transform().position(), Vec3(0, 0, 0)), 4.999f);
  EXPECT_LT(sprite.color.a, 0.21f);
  // The angle is read afresh because the loop above may have run one or two steps.
  angle = ZAngleDegrees(meteor.transform().rotation());
  RunFrames(1);
  EXPECT_TRUE(meteor.isIdle());
  EXPECT_EQ(meteor.transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(sprite.color.a, 1);
  EXPECT_NEAR(ZAngleDegrees(meteor.transform().rotation()), angle, 1e-2f) << "the spin is kept";
}

TEST_F(MeteorTest, LaunchAlreadyOnTheAttackPointHitsAtOnce) {
  // The aim is 5 to the right of the target, so the attack point is (-0.05, 40), only 0.05 from
  // the launch point. That counts as a hit before the meteor has moved.
  target.transform().SetPosition({-5.05f, 40, 0});
  spawner->PopulateEnemyCache(0);
  spawner->SpawnEnemy();
  Meteor& meteor = *spawner->deployedEnemies.front();
  RunFrames(1);
  EXPECT_EQ(meteor.state, MeteorState::HasHit);
  EXPECT_EQ(meteor.transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(MeteorTest, LaunchPointFollowsTheTargetCarryingIdleMeteors) {
  spawner->PopulateEnemyCache(1);
  target.transform().SetPosition({12, 3, 0});
  spawner->SendMessage("FollowTarget");
  // The launch point ends up 30 ahead of the target and 40 above it: 12 + 30 and 3 + 40. Both idle
  // meteors move with it as its children.
  EXPECT_EQ(launchPoint().position(), Vec3(42, 43, 0));
  for (Meteor* m : AllMeteors()) EXPECT_EQ(m->transform().position(), Vec3(42, 43, 0));
}

}  // namespace
}  // namespace cr::testing
