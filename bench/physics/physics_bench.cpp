// A car (a body on two wheel joints), three boxes and a 200-segment ground, stepped through the engine
// (Runtime::Frame with the physics module) and, in the same run, as the same world built with Box2D
// directly. The ratio is what the adapter costs over Box2D itself.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"

namespace cr {
namespace {

// The ground runs from x = -10 to -10 + 200 * 0.5 = 90, far ahead of the car. Both scenes are
// built from the constants here, because the ratio means something only while the two worlds are
// the same.
constexpr int kSegments = 200;
constexpr float kSegmentLength = 0.5f;
constexpr float kGroundStart = -10.0f;
constexpr Vec2 kChassisAt{0, 1.6f};
constexpr Vec2 kChassisSize{2, 0.5f};
constexpr float kWheelRadius = 0.35f;
constexpr float kWheelX[] = {-0.8f, 0.8f};
// Relative to the chassis centre: a wheel starts at y = 1.6 - 0.5 = 1.1 and its lowest point at
// 0.75, above the ground's highest 0.3, so the car first drops onto its wheels.
constexpr float kWheelY = -0.5f;
// Per second. Negative is clockwise, which rolls the car towards +x and the boxes.
constexpr float kMotorDegrees = -360.0f;
constexpr float kMaxMotorTorque = 40.0f;
// The raw scene reads only the frequency and the damping ratio from here and writes its axis out
// as (0, 1), so a change to the remaining value reaches the engine scene alone.
constexpr JointSuspension2D kSuspension{0.7f, 4.0f, 90.0f};
constexpr Vec2 kBoxes[] = {{6, 2}, {9, 3}, {12, 4}};
constexpr float kBoxSize = 0.6f;
constexpr int kStepsPerScene = 600;  // 10 s: the car stays on the ground

Vec2 GroundPoint(int i) { return {kGroundStart + i * kSegmentLength, 0.3f * std::sin(i * 0.35f)}; }

class EngineScene {
 public:
  EngineScene() {
    runtime_.AddModule(world_);
    auto& ground = GameObject::Create("Ground").AddComponent<EdgeCollider2D>();
    std::vector<Vec2> line;
    // Inclusive, since 200 segments need 201 points.
    for (int i = 0; i <= kSegments; ++i) line.push_back(GroundPoint(i));
    ground.SetPoints(std::move(line));
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({kChassisAt.x, kChassisAt.y, 0});
    car.AddComponent<Rigidbody2D>();
    car.AddComponent<BoxCollider2D>().size = kChassisSize;
    for (float x : kWheelX) {
      GameObject& wheel = GameObject::Create("Wheel");
      // Parented before it is placed, so the local position counts from the chassis: the first
      // wheel lands at (-0.8, 1.1) in the world.
      wheel.transform().SetParent(&car.transform());
      wheel.transform().SetLocalPosition({x, kWheelY, 0});
      auto& body = wheel.AddComponent<Rigidbody2D>();
      wheel.AddComponent<CircleCollider2D>().radius = kWheelRadius;
      auto& joint = car.AddComponent<WheelJoint2D>();
      joint.connectedBody = &body;
      joint.anchor = {x, kWheelY};
      joint.suspension = kSuspension;
      joint.SetMotor({kMotorDegrees, kMaxMotorTorque});
    }
    for (Vec2 at : kBoxes) {
      GameObject& box = GameObject::Create("Box");
      box.transform().SetPosition({at.x, at.y, 0});
      box.AddComponent<Rigidbody2D>();
      box.AddComponent<BoxCollider2D>().size = {kBoxSize, kBoxSize};
    }
  }
  void Step() { runtime_.Frame(1.0 / 60); }

 private:
  // Declared before world_, so it is constructed first and destroyed last.
  Runtime runtime_;
  PhysicsWorld world_;
};

class RawScene {
 public:
  // The engine scene sets no gravity of its own, so this value has to equal the physics module's
  // default.
  RawScene() : world_(b2Vec2(0.0f, -9.81f)) {
    b2BodyDef groundDef;
    b2Body* ground = world_.CreateBody(&groundDef);
    for (int i = 0; i < kSegments; ++i) {
      const Vec2 a = GroundPoint(i);
      const Vec2 b = GroundPoint(i + 1);
      b2EdgeShape edge;
      edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
      Fixture(*ground, edge);
    }
    b2Body* chassis = Dynamic(kChassisAt);
    b2PolygonShape hull;
    // Box2D takes half extents: the 2 by 0.5 chassis becomes 1 and 0.25.
    hull.SetAsBox(kChassisSize.x / 2, kChassisSize.y / 2);
    Fixture(*chassis, hull);
    for (float x : kWheelX) {
      // Box2D bodies have no parents, so the wheel's offset is added to the chassis position by
      // hand.
      b2Body* wheel = Dynamic(kChassisAt + Vec2(x, kWheelY));
      b2CircleShape tyre;
      tyre.m_radius = kWheelRadius;
      Fixture(*wheel, tyre);
      b2WheelJointDef def;
      def.Initialize(chassis, wheel, wheel->GetPosition(), b2Vec2(0.0f, 1.0f));
      def.enableMotor = true;
      def.motorSpeed = glm::radians(kMotorDegrees);
      def.maxMotorTorque = kMaxMotorTorque;
      // Works from the masses of both bodies, so their fixtures must be attached first. With
      // density 1 the chassis weighs 1 and a wheel about 0.385, a reduced mass of about 0.278.
      b2LinearStiffness(def.stiffness, def.damping, kSuspension.frequency, kSuspension.dampingRatio, chassis, wheel);
      world_.CreateJoint(&def);
    }
    for (Vec2 at : kBoxes) {
      b2PolygonShape square;
      square.SetAsBox(kBoxSize / 2, kBoxSize / 2);
      Fixture(*Dynamic(at), square);
    }
  }
  void Step() { world_.Step(1.0f / 60, 8, 3); }

 private:
  // The body has no shape yet; its mass comes from the density of the fixture the caller adds.
  b2Body* Dynamic(Vec2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;  // the engine's default
    return world_.CreateBody(&def);
  }
  // CreateFixture clones the shape, so callers may pass one that lives on their stack.
  static void Fixture(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 0.4f;
    body.CreateFixture(&def);
  }
  b2World world_;
};

// Steps the two scenes in turn within one loop, so that a change in the machine's load or clock
// speed falls on both and mostly cancels out of the ratio.
void BM_CarSceneEngineVersusRawBox2D(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{};
  Clock::duration rawTime{};
  long long steps = 0;
  for (auto _ : state) {
    EngineScene engine;
    RawScene raw;
    Clock::duration iteration{};
    for (int i = 0; i < kStepsPerScene; ++i) {
      const auto t0 = Clock::now();
      engine.Step();
      // Ends the engine's step and starts the raw one, so a pair of steps needs three clock
      // readings.
      const auto t1 = Clock::now();
      raw.Step();
      const auto t2 = Clock::now();
      iteration += t1 - t0;
      rawTime += t2 - t1;
    }
    engineTime += iteration;
    steps += kStepsPerScene;
    state.SetIterationTime(std::chrono::duration<double>(iteration).count());
  }
  const double engineSeconds = std::chrono::duration<double>(engineTime).count();
  const double rawSeconds = std::chrono::duration<double>(rawTime).count();
  state.counters["engine_us_per_step"] = engineSeconds / static_cast<double>(steps) * 1e6;
  state.counters["raw_us_per_step"] = rawSeconds / static_cast<double>(steps) * 1e6;
  // Both sums cover the same number of steps, so they divide directly: 1.25 means the engine takes
  // a quarter longer.
  state.counters["engine_over_raw"] = engineSeconds / rawSeconds;
}
// The reported time is the engine's 600 frames per scene; building the scenes is not timed.
BENCHMARK(BM_CarSceneEngineVersusRawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cr
