#pragma once

#include "engine/core/component.h"

namespace cr {

class CameraShake2D;
class OutroRocketController;

/// On the outro's camera: the camera's clip animation calls these at their moments, so that one
/// timeline runs the boarding, the door, the take-off with its shakes and the move to the credits.
class OutroCameraController : public Component {
 public:
  CR_COMPONENT(OutroCameraController, Component);

  static constexpr float kConstantShakeEaseOut = 0.3f;

  ObjectRef<OutroRocketController> rocketController;

  // Run-time state.
  /// On the camera's own object.
  ObjectRef<CameraShake2D> shakeController;

  void OnCreate() override;

  void TakeOff();
  void CloseRocketDoor();
  void StartConstantShake();
  void StopConstantShake();
  void TriggerExplosionShake();
  void SwitchToGameOverScene();
};

}  // namespace cr
