#pragma once
#include "engine/core/component.h"

namespace cr {

/// The end of a level: tells the vehicle (the object tagged "Player") by name that it has reached
/// the end when it enters the trigger, and that it is to stop when it leaves it.
class EndStationCotnroller : public Component {
 public:
  CR_COMPONENT(EndStationCotnroller, Component);

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;
};

}  // namespace cr
