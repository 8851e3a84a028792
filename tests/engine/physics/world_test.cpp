/*
 * Checks the physics world over whole frames: bodies fall and write their poses to transforms,
 * moved transforms carry their bodies along, and equal scenes replay bit for bit. The WorldTest
 * cases share the fixture's runtime and world, while the determinism and scene tests build their
 * own, so that a run inherits nothing from the one before. In those, the physics types are
 * registered first, then the world is added to the runtime, and objects or scenes come last.
 * RunCarScene and RunPile flatten the poses of all bodies into one list of floats, which the tests
 * compare as raw bytes.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/type_registry.h"
#include "engine/math/quaternions.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/wheel_joint_2d.h"
#include "physics_fixture.h"

namespace cr::testing {
namespace {

class WorldTest : public PhysicsTest {};

TEST_F(WorldTest, BoxFallsOntoGroundAndRestsThereWithItsPoseWrittenBack) {
  Ground();
  GameObject& box = FallingBox("Box", {1, 5});
  // FallingBox places in two dimensions, so the depth is given here. The simulation has no depth
  // and must hand it back untouched.
  box.transform().SetPosition({1, 5, 3});
  Steps(240);
  const Vec3 p = box.transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 0.02f) << "half a box above the ground's top";
  EXPECT_EQ(p.z, 3.0f) << "depth is the transform's own";
  EXPECT_NEAR(ZAngleDegrees(box.transform().rotation()), 0.0f, 0.01f);
  auto& body = *box.GetComponent<Rigidbody2D>();
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 1e-3f);
  // Compared exactly: for an object without a parent, the transform gets the body's own numbers
  // with no rounding on the way.
  EXPECT_EQ(body.position(), Vec2(p.x, p.y));
}

TEST_F(WorldTest, MovingTheTransformFromCodeTeleportsTheBody) {
  GameObject& box = FallingBox("Box", {0, 10});
  world.SetGravity({0, 0});
  // This step puts the body into the world at (0, 10), so the changes below move an existing body
  // and do not merely choose where it starts.
  Steps(1);
  auto& body = *box.GetComponent<Rigidbody2D>();
  body.SetVelocity({1, 0});
  box.transform().SetPosition({-5, 3, 0});
  box.transform().SetEulerAngles({0, 0, 90});
  Steps(1);
  // The new pose is taken over before the world steps. One step of 1/60 s at 1 m/s then adds 1/60
  // to -5, giving about -4.983.
  EXPECT_NEAR(body.position().x, -5.0f + 1.0f / 60, 1e-4f);
  EXPECT_NEAR(body.position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(body.rotation(), 90.0f, 1e-3f);
  EXPECT_EQ(body.velocity(), Vec2(1, 0)) << "a teleport keeps the velocity";
}

TEST_F(WorldTest, BodiesFollowAParentThatCodeMoves) {
  // The vehicle rides in an elevator cabin as its child while frozen (kinematic).
  GameObject& cabin = Spawn("Cabin", {0, 0});
  GameObject& car = FallingBox("Car", {2, 1});
  car.GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  Steps(1);
  car.transform().SetParent(&cabin.transform());
  for (int i = 0; i < 30; ++i) {
    // 30 moves of 0.1 lift the car from y = 1 to 4. A kinematic body at rest does not move by
    // itself, so the whole way must come from the parent.
    cabin.transform().Translate({0, 0.1f, 0});
    Steps(1);
  }
  EXPECT_NEAR(car.GetComponent<Rigidbody2D>()->position().y, 4.0f, 1e-4f);
  EXPECT_NEAR(car.transform().position().y, 4.0f, 1e-4f);
}

TEST_F(WorldTest, ChildBodiesAreWrittenBackAfterTheirParents) {
  // A wheel body made before its chassis and then parented to it, both falling freely: each transform
  // must end where its own body is, however the parent's write-back moved the child.
  GameObject& wheel = Spawn("Wheel", {1, 9});
  wheel.AddComponent<Rigidbody2D>();
  wheel.AddComponent<CircleCollider2D>().radius = 0.3f;
  GameObject& chassis = FallingBox("Chassis", {0, 10});
  wheel.transform().SetParent(&chassis.transform());
  // Half a second at 90 degrees a second turns the chassis by about 45. A wheel merely carried
  // along would swing from (1, -1) to about (1.41, 0) beside it, far from its own body, so a wrong
  // write-back order shows clearly.
  chassis.GetComponent<Rigidbody2D>()->SetAngularVelocity(90);
  Steps(30);
  const Vec2 body = wheel.GetComponent<Rigidbody2D>()->position();
  const Vec3 shown = wheel.transform().position();
  EXPECT_NEAR(shown.x, body.x, 1e-4f);
  EXPECT_NEAR(shown.y, body.y, 1e-4f);
  EXPECT_LT(body.y, 9.0f - 1.0f) << "it fell as a body of its own";
}

// Builds a car on a bumpy ground with boxes, drives it and returns every pose it went through.
std::vector<float> RunCarScene() {
  // Runtime and world are local, so a second call begins with new ones.
  Runtime runtime;
  PhysicsWorld world;
  runtime.AddModule(world);
  GameObject& ground = GameObject::Create("Ground");
  auto& edge = ground.AddComponent<EdgeCollider2D>();
  std::vector<Vec2> bumps;
  // 101 points, half a unit apart, run from x = -10 to 40 with bumps up to 0.2 high.
  for (int i = 0; i <= 100; ++i) bumps.push_back({i * 0.5f - 10.0f, 0.2f * std::sin(i * 0.7f)});
  edge.SetPoints(bumps);
  GameObject& car = GameObject::Create("Car");
  car.transform().SetPosition({0, 1.5f, 0});
  car.AddComponent<Rigidbody2D>();
  car.AddComponent<BoxCollider2D>().size = {2, 0.5f};
  for (float x : {-0.8f, 0.8f}) {
    GameObject& wheel = GameObject::Create("Wheel");
    wheel.transform().SetParent(&car.transform());
    // The wheel's local place equals the joint's anchor below, so the joint starts with its two
    // ends together.
    wheel.transform().SetLocalPosition({x, -0.5f, 0});
    auto& body = wheel.AddComponent<Rigidbody2D>();
    wheel.AddComponent<CircleCollider2D>().radius = 0.35f;
    auto& joint = car.AddComponent<WheelJoint2D>();
    joint.connectedBody = &body;
    joint.anchor = {x, -0.5f};
    // A negative speed turns the wheel clockwise, which rolls the car towards +x and the boxes
    // dropped from x = 4 onwards.
    joint.SetMotor({-400, 200});
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& box = GameObject::Create("Box");
    box.transform().SetPosition({4.0f + i * 1.5f, 3.0f + i, 0});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>().size = {0.6f, 0.6f};
  }
  std::vector<float> poses;
  for (int frame = 0; frame < 400; ++frame) {
    runtime.Frame(1.0 / 60);
    runtime.VisitObjects([&](GameObject& o) {
      // The ground has no Rigidbody2D and is passed over. Car, two wheels and three boxes give 6 ×
      // 3 = 18 floats a frame.
      if (auto* body = o.GetComponent<Rigidbody2D>()) {
        poses.push_back(body->position().x);
        poses.push_back(body->position().y);
        poses.push_back(body->rotation());
      }
      return false;
    });
  }
  return poses;
}

TEST(PhysicsDeterminism, TheSameSceneRunTwiceGivesBitIdenticalPoses) {
  RegisterPhysicsTypes(TypeRegistry::Current());
  const std::vector<float> first = RunCarScene();
  const std::vector<float> second = RunCarScene();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different. The
  // sizes are asserted first because memcmp reads the first list's length from both.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // 400 frames of 18 floats make 7200, and 7200 - 15 = 7185 is the fourth float of the last frame:
  // the x of the second body visited. It is held against the x of the first body in the first
  // frame.
  EXPECT_GT(first[first.size() - 15], first[0] + 2.0f) << "the car drove forward";
}

/// A fresh assets folder with an empty scenes folder.
std::filesystem::path TempAssets() {
  // The random number and the process id keep test processes that run at the same time out of each
  // other's folders.
  const auto assets = std::filesystem::temp_directory_path() /
                      ("cr-physics-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "scenes");
  return assets;
}

TEST(PhysicsScenes, SceneFilesBuildBodiesAndUnloadingRemovesThem) {
  // Scene files name their components by type, so the types have to be registered before a scene
  // is loaded.
  RegisterPhysicsTypes(TypeRegistry::Current());
  const auto assets = TempAssets();
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before LoadScene reads it. The joint names its wheel by path although the wheel comes later in
  // the file.
  std::ofstream(assets / "scenes" / "Level.json") << R"({"objects": [
    {"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
    {"name": "Car", "position": [0, 2], "components": [
      {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "useAutoMass": false, "mass": 3}},
      {"type": "BoxCollider2D", "fields": {"size": [2, 0.5], "friction": 0.8}},
      {"type": "WheelJoint2D", "fields": {"connectedBody": "Car/Wheel", "anchor": [0, -0.4], "useMotor": true,
        "motor": {"motorSpeed": 0, "maxMotorTorque": 50}, "suspension": {"frequency": 4, "angle": 90}}}],
     "children": [{"name": "Wheel", "position": [0, -0.4], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.3}}]}]}]})";
  std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": []})";
  {
    Runtime runtime(RuntimeOptions{.assetsDir = assets});
    PhysicsWorld world;
    runtime.AddModule(world);
    runtime.LoadScene("Level");
    runtime.RunFrames(120);
    GameObject* car = GameObject::Find("Car");
    ASSERT_NE(car, nullptr);
    auto* joint = car->GetComponent<WheelJoint2D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody.Get(), GameObject::Find("Car/Wheel")->GetComponent<Rigidbody2D>());
    // With the wheel's radius of 0.3 and its centre 0.4 below, the car sits near 0.7, give or take
    // the suspension. Lying on its own box it would be at 0.25.
    EXPECT_GT(car->transform().position().y, 0.4f) << "it rests on its wheel";
    EXPECT_LT(car->transform().position().y, 1.0f);
    ASSERT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}));
    runtime.LoadScene("Empty");
    // Asked before any further frame, so loading the empty scene must itself have removed the
    // shapes.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1})) << "nothing of the level is left in the world";
    runtime.RunFrames(2);
  }
  // The block above has ended, so the runtime and world that used the folder are destroyed before
  // it is deleted.
  std::filesystem::remove_all(assets);
}

/// The poses of every body in the scene "Pile", frame by frame, once `before` (if any) has been
/// played for a while and replaced by it.
std::vector<float> RunPile(const std::filesystem::path& assets, const std::string& before) {
  Runtime runtime(RuntimeOptions{.assetsDir = assets});
  PhysicsWorld world;
  runtime.AddModule(world);
  if (!before.empty()) {
    runtime.LoadScene(before);
    // One and a half seconds let the earlier scene's bodies fall and touch, so the world has
    // really been used when Pile replaces it.
    runtime.RunFrames(90);
  }
  runtime.LoadScene("Pile");
  std::vector<float> poses;
  for (int frame = 0; frame < 240; ++frame) {
    runtime.Frame(1.0 / 60);
    // The poses carry no names, so two runs can be compared only because the bodies come in the
    // same order in both.
    for (const Rigidbody2D* body : runtime.FindObjectsOfType<Rigidbody2D>()) {
      poses.push_back(body->position().x);
      poses.push_back(body->position().y);
      poses.push_back(body->rotation());
    }
  }
  return poses;
}

TEST(PhysicsScenes, AScenePlaysTheSameWhateverThePreviousSceneLeftInTheWorld) {
  RegisterPhysicsTypes(TypeRegistry::Current());
  const auto assets = TempAssets();
  // Writes `count` box objects, each with a leading comma so that they can follow the ground in
  // the list. Box 3 of boxes(-1, 14) starts at (0.11, 3.4), turned by 21 degrees; the growing
  // shift and tilt make the pile topple rather than stand.
  const auto boxes = [](float x0, int count) {
    std::string objects;
    for (int i = 0; i < count; ++i)
      objects +=
          R"(, {"name": "Box)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x0 + 0.37f * i) + ", " +
          std::to_string(1 + 0.8f * i) + R"(], "rotation": )" + std::to_string(7 * i) +
          R"(, "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.4]}}]})";
    return objects;
  };
  const std::string ground =
      R"({"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]})";
  std::ofstream(assets / "scenes" / "Pile.json") << R"({"objects": [)" + ground + boxes(-1, 14) + "]}";
  // Other differs from Pile in the number and place of its boxes, so anything it left behind would
  // not match what a fresh world holds.
  std::ofstream(assets / "scenes" / "Other.json") << R"({"objects": [)" + ground + boxes(5, 9) + "]}";
  const std::vector<float> fresh = RunPile(assets, "");
  const std::vector<float> after = RunPile(assets, "Other");
  // 14 boxes × 3 floats × 240 frames make 10080 floats in either list.
  ASSERT_EQ(fresh.size(), after.size());
  EXPECT_EQ(std::memcmp(fresh.data(), after.data(), fresh.size() * sizeof(float)), 0)
      << "the pile fell otherwise after another scene had used the world";
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace cr::testing
