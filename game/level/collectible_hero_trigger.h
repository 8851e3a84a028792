#pragma once
#include "engine/core/component.h"

namespace cr {

class GameManager;

/// A cookie's attention zone: while the hero is inside, the hero looks at the zone.
class CollectibleHeroTrigger : public Component {
 public:
  CR_COMPONENT(CollectibleHeroTrigger, Component);

  /// Set by the cookie when the level starts.
  void SetGameManager(GameManager& aManager) { currentManager = &aManager; }

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;

 private:
  ObjectRef<GameManager> currentManager;
};

}  // namespace cr
