#pragma once
#include "engine/core/component.h"

namespace cr {

/// The floor of a pit or gap the rover cannot leave: when the rover (anything tagged "Player")
/// enters the trigger, the hero drops out and the level is lost at once, instead of a wait for
/// ever at the bottom. Recovery never lifts the rover into one.
class FallOutZone : public Component {
 public:
  CR_COMPONENT(FallOutZone, Component);

  void OnTriggerEnter(Collider2D& other) override;
};

}  // namespace cr
