/*
 * Registers the level's interactive mechanisms, their controls and some scenery with the type
 * registry in one pass. Each entry ties a class name to the fields and methods that can be reached
 * by name. The controls carry the receiver lists, the receiver component sends the event message,
 * and the mechanisms register their handler under that same message name, which is how the two
 * sides meet without knowing each other's types.
 */
#include "game/mechanisms/interactable_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "game/mechanisms/button_control.h"
#include "game/mechanisms/city_welcome_banner_controller.h"
#include "game/mechanisms/cloud_controller.h"
#include "game/mechanisms/collapsible_trigger.h"
#include "game/mechanisms/collapsing_platform_controller.h"
#include "game/mechanisms/collision_disable_zone.h"
#include "game/mechanisms/elevator_controller.h"
#include "game/mechanisms/interactable_object_behavior.h"
#include "game/mechanisms/interactable_object_meta_data.h"
#include "game/mechanisms/lever_control.h"
#include "game/mechanisms/manipulation_zone.h"
#include "game/mechanisms/moving_platform_controller.h"
#include "game/mechanisms/pivoting_bridge_trigger_handler.h"
#include "game/mechanisms/tracting_bridge_control.h"
#include "game/mechanisms/triggered_button_bridge.h"
#include "game/mechanisms/waterfall.h"

namespace cr {

void RegisterInteractableTypes(TypeRegistry& registry) {
  // The very constant EventTriggered sends with, so the registered handler name and the sent one
  // cannot drift apart. A mechanism added here that should react to controls needs its handler
  // registered under it too.
  constexpr const char* kTrigger = InteractableObjectBehavior::kTriggerMessage;

  // A plain record, not a component, hence RegisterStruct. It is the argument the handlers below
  // are sent.
  registry.RegisterStruct<InteractableObjectMetaData>("InteractableObjectMetaData")
      .Field("value", &InteractableObjectMetaData::value)
      .Field("sender", &InteractableObjectMetaData::sender);
  // Registered with no fields or methods: it is a mere marker that controls refer to, and
  // EventTriggered is called on it directly in C++.
  registry.Register<InteractableObjectBehavior>("InteractableObjectBehavior");
  registry.Register<ButtonControl>("ButtonControl")
      .Field("eventReceivers", &ButtonControl::eventReceivers)
      .Field("pressedColor", &ButtonControl::pressedColor)
      .Field("releasedColor", &ButtonControl::releasedColor)
      .Field("lightGlare", &ButtonControl::lightGlare)
      .Method("Pressed", &ButtonControl::Pressed)
      .Method("Released", &ButtonControl::Released)
      .Method("PerformPressActionWithState", &ButtonControl::PerformPressActionWithState);
  // The lever has a receiver list like the button's, so either control can drive the same
  // mechanisms.
  registry.Register<LeverControl>("LeverControl")
      .Field("eventReceivers", &LeverControl::eventReceivers)
      .Method("PerformToggle", &LeverControl::PerformToggle)
      .Method("EditorTrigger", &LeverControl::EditorTrigger);
  registry.Register<ManipulationZone>("ManipulationZone").Field("targetObject", &ManipulationZone::targetObject);

  // The event handler is registered next to Activate and Deactivate, so the platform can be
  // reached by a control's message as well as by these names.
  registry.Register<MovingPlatformController>("MovingPlatformController")
      .Field("vertical", &MovingPlatformController::vertical)
      .Field("horizontal", &MovingPlatformController::horizontal)
      .Field("speed", &MovingPlatformController::speed)
      .Method(kTrigger, &MovingPlatformController::DidReceiveTriggerWithParams)
      .Method("Activate", &MovingPlatformController::Activate)
      .Method("Deactivate", &MovingPlatformController::Deactivate);
  // Has no event handler, since this lift is driven by wheel contacts and not by controls. Its
  // public run-time members, vehicleOnPlatform and the two timeouts, are left out of the fields;
  // OnStart sets the timeouts anyway.
  registry.Register<ElevatorController>("ElevatorController")
      .Field("elevatorSpeed", &ElevatorController::elevatorSpeed)
      .Field("maxMotorTorque", &ElevatorController::maxMotorTorque)
      .Field("elevatorSlider", &ElevatorController::elevatorSlider)
      .Method("StartElevator", &ElevatorController::StartElevator)
      .Method("BrakeElevatorMotor", &ElevatorController::BrakeElevatorMotor)
      .Method("ResumeElevator", &ElevatorController::ResumeElevator)
      .Method("NeutralizeElevatorMotor", &ElevatorController::NeutralizeElevatorMotor);

  registry.Register<PivotingBridgeTriggerHandler>("PivotingBridgeTriggerHandler")
      .Field("motorSpeed", &PivotingBridgeTriggerHandler::motorSpeed)
      .Field("disableTime", &PivotingBridgeTriggerHandler::disableTime)
      .Field("triggerJoint", &PivotingBridgeTriggerHandler::triggerJoint)
      .Method(kTrigger, &PivotingBridgeTriggerHandler::DidReceiveTriggerWithParams)
      .Method("StopMotor", &PivotingBridgeTriggerHandler::StopMotor);
  // This bridge and the next register nothing but the event handler, so no setting of theirs can
  // be reached by name here.
  registry.Register<TractingBridgeControl>("TractingBridgeControl")
      .Method(kTrigger, &TractingBridgeControl::DidReceiveTriggerWithParams);
  registry.Register<TriggeredButtonBridge>("TriggeredButtonBridge")
      .Method(kTrigger, &TriggeredButtonBridge::DidReceiveTriggerWithParams);

  // Just the target is a field; the Animator reference is looked up from it at creation.
  registry.Register<CollapsibleTrigger>("CollapsibleTrigger").Field("target", &CollapsibleTrigger::target);
  registry.Register<CityWelcomeBannerController>("CityWelcomeBannerController");
  // MakeDynamic is spelled here as the platform passes it to Invoke, so a rename has to cover both
  // places.
  registry.Register<CollapsingPlatformController>("CollapsingPlatformController")
      .Field("collapsibleBodies", &CollapsingPlatformController::collapsibleBodies)
      .Field("collapseTime", &CollapsingPlatformController::collapseTime)
      .Method("MakeKinematic", &CollapsingPlatformController::MakeKinematic)
      .Method("MakeDynamic", &CollapsingPlatformController::MakeDynamic);
  registry.Register<CollisionDisableZone>("CollisionDisableZone")
      .Field("colliderTagets", &CollisionDisableZone::colliderTagets);

  // Two parallel lists: entry i of velocities belongs to entry i of clouds, so an insertion in one
  // needs the same in the other.
  registry.Register<CloudController>("CloudController")
      .Field("clouds", &CloudController::clouds)
      .Field("velocities", &CloudController::velocities);
  registry.Register<Waterfall>("Waterfall").Field("speed", &Waterfall::speed);
}

}  // namespace cr
