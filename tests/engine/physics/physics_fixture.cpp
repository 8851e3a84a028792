/*
 * Sets up the runtime and physics world for each test, builds the ground and boxes that scenes
 * share, and searches the recorders' journal. The journal and the log echo are shared by the whole
 * process, so the constructor clears the one and mutes the other, and the destructor turns the
 * echo back on.
 */
#include "physics_fixture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"

namespace cr::testing {

std::vector<std::string>& Recorder::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

PhysicsTest::PhysicsTest() {
  RegisterPhysicsTypes(TypeRegistry::Current());
  Recorder::Journal().clear();
  Log::SetEcho(false);
  runtime.AddModule(world);
}

PhysicsTest::~PhysicsTest() { Log::SetEcho(true); }

GameObject& PhysicsTest::Spawn(const std::string& name, Vec2 at) {
  GameObject& o = GameObject::Create(name);
  o.transform().SetPosition({at.x, at.y, 0});
  return o;
}

GameObject& PhysicsTest::Ground(float width) {
  // A height of 1 centred at y = -0.5 puts the top at 0.
  GameObject& ground = Spawn("Ground", {0, -0.5f});
  ground.AddComponent<BoxCollider2D>().size = {width, 1};
  return ground;
}

GameObject& PhysicsTest::FallingBox(const std::string& name, Vec2 at, Vec2 size) {
  GameObject& box = Spawn(name, at);
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>().size = size;
  return box;
}

Recorder& PhysicsTest::Record(GameObject& object) {
  Recorder& recorder = object.AddComponent<Recorder>();
  // The label is taken now, so renaming the object later does not change its entries.
  recorder.label = object.name;
  return recorder;
}

std::vector<std::string> PhysicsTest::Entries(const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& e : Recorder::Journal())
    if (e.rfind(prefix, 0) == 0) found.push_back(e);
  return found;
}

int PhysicsTest::Count(const std::string& entry) {
  const auto& journal = Recorder::Journal();
  // Only whole entries count, unlike the prefix search in Entries.
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

}  // namespace cr::testing
