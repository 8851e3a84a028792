#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cr {

class Meteor;

/// The meteor pool: meteors made from the template "Meteors/Meteor" wait at the spawner's first
/// child (the launch point) and are sent on a dive at a point just ahead of the target. The level
/// scene decides when to launch (SpawnEnemy) and when to bring the launch point up (FollowTarget).
class EnemySpawner : public Component {
 public:
  CR_COMPONENT(EnemySpawner, Component);

  /// The template, the empty lists and the launch point.
  void OnCreate() override;

  /// What to aim at (the vehicle body); the speeds are kept for the meteors' tuning.
  void Prepare(Transform& target, float minimumEnemySpeed, float maximumEnemySpeed);
  /// Makes size + 1 meteors ready to launch (none for a negative size).
  void PopulateEnemyCache(int size);
  /// A new meteor at the launch point, unrotated.
  GameObject* InstantiateMeteorFromTemplate();
  /// Moves the launch point 30 ahead of and 40 above the target.
  void FollowTarget();
  /// Launches a meteor from the pool at the target.
  void SpawnEnemy();
  /// Holds the launches and the meteors in the air where they are while the game is paused.
  void SetHeld(bool held);
  /// A meteor ready to launch: from the cache, else the idle deployed ones, else a new one.
  Meteor* DequeueEnemy();
  void EditorSpawnEnemy() { SpawnEnemy(); }
  void EditorPopulateEnemyCache() { PopulateEnemyCache(5); }

  // Run-time state.
  std::string meteorTemplate;
  /// Launched meteors in launch order; idle ones stay until a hand-out collects them.
  std::vector<ObjectRef<Meteor>> deployedEnemies;
  /// Ready to launch, taken from the front.
  std::vector<ObjectRef<Meteor>> enemyCache;
  float minEnemySpeed = 0;
  float maxEnemySpeed = 0;
  ObjectRef<Transform> targetToAttack;
  int enemyCacheSize = 5;
  /// The launch point, parent of every meteor.
  ObjectRef<Transform> cacheParent;
};

}  // namespace cr
