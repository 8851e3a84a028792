#pragma once
#include "engine/core/component.h"

namespace cr {

/// The meteor pool: meteors launched at the point ahead of the vehicle.
class EnemySpawner : public Component {
 public:
  float minEnemySpeed = 0;
  float maxEnemySpeed = 0;
  ObjectRef<Transform> targetToAttack;
  int enemyCacheSize = 5;

  void Prepare(Transform& target, float minimumEnemySpeed, float maximumEnemySpeed) {
    targetToAttack = &target;
    minEnemySpeed = minimumEnemySpeed;
    maxEnemySpeed = maximumEnemySpeed;
  }
  void PopulateEnemyCache(int size) { enemyCacheSize = size; }
};

}  // namespace cr
