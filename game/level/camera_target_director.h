#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/level/director_mode.h"

namespace cr {

class GameManager;

/// A trigger zone that, the first time anything enters it, adds its objects to the camera's
/// follow targets (or removes them), so that the camera frames the vehicle with a landmark.
class CameraTargetDirector : public Component {
 public:
  CR_COMPONENT(CameraTargetDirector, Component);

  // Scene fields.
  std::vector<ObjectRef<Transform>> targetsToFocus;
  DirectorMode mode = DirectorMode::enable;

  // Run-time state.
  bool hasTriggered = false;
  ObjectRef<GameManager> gameManager;

  /// Finds the level's manager; only logs "No GameManager Found" without one.
  void OnCreate() override;
  void OnTriggerEnter(Collider2D& other) override;
};

}  // namespace cr
