#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace cr {

class HingeJoint2D;
struct InteractableObjectMetaData;

/// A bridge on a hinge: a level event with value 1 runs the hinge's motor at `motorSpeed` and
/// switches it off `disableTime` seconds later. Every event schedules its own stop, so the
/// earliest pending stop ends the run.
class PivotingBridgeTriggerHandler : public Component {
 public:
  CR_COMPONENT(PivotingBridgeTriggerHandler, Component);

  // Scene fields.
  /// Degrees per second, counter-clockwise positive.
  int motorSpeed = 30;
  float disableTime = 3.0f;
  ObjectRef<HingeJoint2D> triggerJoint;

  void DidReceiveTriggerWithParams(const InteractableObjectMetaData& params);
  /// Switches the hinge's motor off; run by the delayed call. It has a routine's signature but
  /// nothing to resume, so it hands back an empty one.
  Routine StopMotor();
};

}  // namespace cr
