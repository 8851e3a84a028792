#pragma once

#include "engine/core/component.h"

namespace cr {

class Animator;

/// The outro's rocket: closes its door and takes off through its animation (booleans "closeDoor"
/// and "takeOff"), carrying the hero figure inside.
class OutroRocketController : public Component {
 public:
  CR_COMPONENT(OutroRocketController, Component);

  /// The place inside the rocket that carries the hero.
  ObjectRef<GameObject> shuttleHeroHolder;
  ObjectRef<GameObject> outroHero;

  // Run-time state.
  /// On the rocket's own object.
  ObjectRef<Animator> animator;

  void OnCreate() override;
  void TakeOff();
  void CloseDoor();
};

}  // namespace cr
