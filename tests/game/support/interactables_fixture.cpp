/*
 * Lets tests load small scenes, step them frame by frame and see which level events reach an
 * object. The constructor registers the probe's handler under the trigger message's name and adds
 * the physics module before a scene is loaded. Lookups go through Object, which throws on a
 * missing path, so Send and the tests work on references without null checks.
 */
#include "interactables_fixture.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level/game_layers.h"
#include "game/mechanisms/interactable_object_behavior.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr::testing {

void EventProbe::DidReceiveTriggerWithParams(const InteractableObjectMetaData& params) {
  received.push_back({params.value, params.sender ? params.sender->name : std::string("<none>")});
  if (journal) journal->push_back(gameObject().name);
}

std::vector<int> EventProbe::Values() const {
  std::vector<int> values;
  for (const Received& r : received) values.push_back(r.value);
  return values;
}

InteractablesTest::InteractablesTest() {
  TypeRegistry::Current()
      .Register<EventProbe>("EventProbe")
      .Method(InteractableObjectBehavior::kTriggerMessage, &EventProbe::DidReceiveTriggerWithParams);
  runtime->AddModule(physics);
}

void InteractablesTest::Load(const std::string& name) { runtime->LoadScene("tests/interactables/" + name); }

// Adding 0.5 rounds to the nearest frame: a product just under 30 still gives 30, where plain
// truncation would give 29. The factor assumes a fixed step of 1/60 s.
void InteractablesTest::RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

void InteractablesTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) runtime->Frame(runtime->clock().fixedDeltaTime);
}

int InteractablesTest::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frames = 0; frames <= maxFrames; ++frames) {
    // Asked before each frame, so a condition that already holds gives 0, and one that comes true
    // with frame number maxFrames still counts.
    if (done()) return frames;
    runtime->Frame(runtime->clock().fixedDeltaTime);
  }
  return -1;
}

GameObject& InteractablesTest::Object(const std::string& path) {
  GameObject* found = GameObject::Find(path);
  if (!found) throw std::runtime_error("no object '" + path + "'");
  return *found;
}

void InteractablesTest::Send(const std::string& path, int value, const std::string& senderPath) {
  Get<InteractableObjectBehavior>(path).EventTriggered(value, Object(senderPath));
}

GameObject& InteractablesTest::MakeBox(const std::string& name, Vec2 position, Vec2 size, const std::string& tag) {
  GameObject& box = GameObject::Create(name);
  box.tag = tag;
  box.transform().SetPosition({position.x, position.y, 0});
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>().size = size;
  return box;
}

}  // namespace cr::testing
