/*
 * Runs a hinge motor for a limited time: a trigger event sets its speed and schedules StopMotor by
 * name.
 */
#include "game/mechanisms/pivoting_bridge_trigger_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/hinge_joint_2d.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr {

void PivotingBridgeTriggerHandler::DidReceiveTriggerWithParams(const InteractableObjectMetaData& params) {
  if (params.value != 1 || !triggerJoint) return;
  // Changing a copy of the motor keeps its other settings as they were.
  JointMotor2D settings = triggerJoint->motor;
  settings.motorSpeed = static_cast<float>(motorSpeed);
  triggerJoint->SetMotor(settings);
  // With a disableTime of 3, events at 0 s and 2 s stop the motor at 3 s, one second after the
  // second event.
  Invoke("StopMotor", disableTime);
}

Routine PivotingBridgeTriggerHandler::StopMotor() {
  if (triggerJoint) triggerJoint->SetUseMotor(false);
  return {};
}

void PivotingBridgeTriggerHandler::Bind(TypeBuilder<PivotingBridgeTriggerHandler>& type) {
  CR_FIELDS(type, motorSpeed, disableTime, triggerJoint);
  CR_METHODS(type, DidReceiveTriggerWithParams, StopMotor);
}

}  // namespace cr
