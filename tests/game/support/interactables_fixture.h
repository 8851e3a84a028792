#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game_fixture.h"

namespace cr {
class GameObject;
struct InteractableObjectMetaData;
}  // namespace cr

namespace cr::testing {

/// A receiver that writes down every level event delivered to its object. Tests add it to the
/// scenes' receivers (the scene files name only the game's own types).
class EventProbe : public Component {
 public:
  struct Received {
    int value;
    std::string sender;
  };
  std::vector<Received> received;
  /// When set, the probe also writes its object's name here on each delivery (to see the order
  /// among several probes).
  std::vector<std::string>* journal = nullptr;

  void DidReceiveTriggerWithParams(const InteractableObjectMetaData& params);
  std::vector<int> Values() const;
};

/// Small mechanism scenes (assets/scenes/tests/interactables/) with real physics.
class InteractablesTest : public GameTest {
 protected:
  InteractablesTest();

  /// Loads tests/interactables/<name>; it starts with the next frame.
  void Load(const std::string& name);
  void RunSeconds(float seconds);
  void RunFrames(int frames);
  /// Frames run until `done` holds; -1 when it did not within `maxFrames`.
  int FramesUntil(const std::function<bool()>& done, int maxFrames);

  /// The loaded object at `path`; fails the test (throws) when missing.
  static GameObject& Object(const std::string& path);
  template <class T>
  static T& Get(const std::string& path) {
    T* found = Object(path).GetComponent<T>();
    if (!found) throw std::runtime_error("'" + path + "' lacks the component asked for");
    return *found;
  }
  /// Delivers a level event to the receiver at `path` as a control at `senderPath` would.
  static void Send(const std::string& path, int value, const std::string& senderPath);
  /// A box of `size` with a dynamic body at `position`.
  static GameObject& MakeBox(const std::string& name, Vec2 position, Vec2 size = {0.5f, 0.5f},
                             const std::string& tag = "Untagged");

  PhysicsWorld physics;
};

}  // namespace cr::testing
