#pragma once
#include "engine/core/component.h"

namespace cr {

class GameManager;

/// A zone that makes the hero look at its object while the hero is inside its trigger.
class AttentionGrabber : public Component {
 public:
  CR_COMPONENT(AttentionGrabber, Component);

  /// Finds the level's manager; "Game Manager required" without one.
  void OnStart() override;
  void SetGameManager(GameManager& aManager) { currentManager = &aManager; }

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;

 private:
  ObjectRef<GameManager> currentManager;
};

}  // namespace cr
