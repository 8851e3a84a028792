#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class Animator;
class CollectibleHeroTrigger;
class GameManager;

/// A cookie: counted by the game manager when anything enters its trigger, then it flies to the
/// vehicle while its "Collected" animation plays, and disappears when that ends. Sits on the cookie
/// object, a child of the holder that does the flying; its attention zone is at or below it.
class Collectible : public Component {
 public:
  CR_COMPONENT(Collectible, Component);

  // Scene fields.
  /// The cookie's animation; has the trigger "Collected".
  ObjectRef<Animator> animator;

  // Run-time state.
  ObjectRef<GameManager> currentManager;
  bool isCollected = false;
  ObjectRef<CollectibleHeroTrigger> lookTrigger;
  int value = 1;
  /// The vehicle the cookie flies to; none until collected.
  ObjectRef<Transform> targetTransform;
  Vec3 smoothVelocity{0, 0, 0};

  /// Finds the level's manager and hands it to the attention zone; "Game Manager required" without one.
  void OnStart() override;
  /// Flies the holder towards the vehicle once collected.
  void OnUpdate() override;
  void OnTriggerEnter(Collider2D& other) override;

  /// Marks the cookie collected, switches its attention zone off and starts the "Collected" animation.
  void CollectionComplete(Transform& vehicle);
  /// The end of the "Collected" animation: the cookie is gone.
  void CollectedAnimationComplete();
  int GetValue() const { return value; }
};

}  // namespace cr
