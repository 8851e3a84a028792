#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/contact_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace cr::testing {

/// Records trigger and contact hooks as "<label>.<Hook>(<other object's name>)" in a journal shared by
/// all recorders (so entries survive the recorder).
class Recorder : public Component {
 public:
  static std::vector<std::string>& Journal();
  std::string label;
  Contact2D lastEnter;
  /// Runs on every solid contact that stays (tests change the world from inside a hook with it).
  std::function<void(Contact2D&)> onStay;

  void OnTriggerEnter(Collider2D& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider2D& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider2D& other) override { Note("TriggerExit", other); }
  void OnContactEnter(Contact2D& contact) override {
    lastEnter = contact;
    Note("ContactEnter", *contact.collider);
  }
  void OnContactStay(Contact2D& contact) override {
    Note("ContactStay", *contact.collider);
    if (onStay) onStay(contact);
  }
  void OnContactExit(Contact2D& contact) override { Note("ContactExit", *contact.collider); }
  void OnDestroy() override { Journal().push_back(label + ".Destroy"); }

 private:
  void Note(const char* hook, Collider2D& other) {
    Journal().push_back(label + "." + hook + "(" + other.gameObject().name + ")");
  }
};

/// A runtime with a physics world and helpers that build small scenes in code. Ground tops are at y = 0.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest();
  ~PhysicsTest() override;

  static GameObject& Spawn(const std::string& name, Vec2 at);
  /// A static box whose top is at y = 0 (no Rigidbody2D).
  static GameObject& Ground(float width = 40.0f);
  /// A dynamic 1 × 1 (or `size`) box.
  static GameObject& FallingBox(const std::string& name, Vec2 at, Vec2 size = {1, 1});
  static Recorder& Record(GameObject& object);
  /// Journal entries starting with `prefix`.
  static std::vector<std::string> Entries(const std::string& prefix);
  static int Count(const std::string& entry);
  void Steps(int count) { runtime.RunFrames(count); }

  Runtime runtime;
  PhysicsWorld world;
};

}  // namespace cr::testing
