#pragma once
#include <vector>

#include "engine/core/component.h"

namespace cr {

class Animator;
class AudioSource;
class InteractableObjectBehavior;

/// A lever the player's vehicle knocks open by driving through its trigger. It toggles once: the
/// first touch by the object named and tagged "Player" opens it (sends 1); later touches do nothing.
/// Its Animator shows the position through the boolean "opened".
class LeverControl : public Component {
 public:
  CR_COMPONENT(LeverControl, Component);

  // Scene fields.
  std::vector<ObjectRef<InteractableObjectBehavior>> eventReceivers;
  /// Played each time it flips.
  ObjectRef<AudioSource> toggleSound;

  void OnStart() override;
  void OnTriggerEnter(Collider2D& other) override;

  /// Flips the lever and sends the new position (1 opened, 0 closed).
  void PerformToggle();
  /// PerformToggle without the one-shot guard, for scene tooling.
  void EditorTrigger();

 private:
  bool isOpened_ = false;
  bool hasTriggered_ = false;
  ObjectRef<Animator> animator_;
};

}  // namespace cr
