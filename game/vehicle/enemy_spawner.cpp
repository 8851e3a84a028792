#include "game/vehicle/enemy_spawner.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "game/vehicle/meteor.h"

namespace cr {
namespace {

/// Where the launch point waits relative to the target: ahead and high above.
constexpr Vec3 kLaunchOffset{30, 40, 0};
/// World units a launched meteor dives per frame.
constexpr float kLaunchStep = 2;

}  // namespace

void EnemySpawner::OnCreate() {
  deployedEnemies.clear();
  enemyCache.clear();
  meteorTemplate = "Meteors/Meteor";
  // Without a child there is no launch point, and creating a meteor throws.
  if (transform().childCount() > 0) cacheParent = &transform().GetChild(0);
}

void EnemySpawner::Prepare(Transform& target, float minimumEnemySpeed, float maximumEnemySpeed) {
  targetToAttack = &target;
  minEnemySpeed = minimumEnemySpeed;
  maxEnemySpeed = maximumEnemySpeed;
}

void EnemySpawner::PopulateEnemyCache(int size) {
  enemyCacheSize = size;
  // size + 1: the pool keeps a spare beyond the size asked for.
  for (int i = 0; i <= size; ++i) enemyCache.emplace_back(InstantiateMeteorFromTemplate()->GetComponent<Meteor>());
}

GameObject* EnemySpawner::InstantiateMeteorFromTemplate() {
  if (!cacheParent) throw std::runtime_error("EnemySpawner needs a child object as its launch point");
  GameObject* meteor = Runtime::Current().Spawn(meteorTemplate, cacheParent->position());
  if (!meteor || !meteor->GetComponent<Meteor>())
    throw std::runtime_error("template " + meteorTemplate + " has no Meteor");
  // Parenting and then clearing the local pose puts the meteor exactly on the launch point, and it
  // moves along when FollowTarget shifts its parent.
  meteor->transform().SetParent(cacheParent.Get(), false);
  meteor->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  meteor->transform().SetLocalPosition({0, 0, 0});
  return meteor;
}

void EnemySpawner::FollowTarget() { cacheParent->SetPosition(targetToAttack->position() + kLaunchOffset); }

void EnemySpawner::SpawnEnemy() {
  Meteor* meteor = DequeueEnemy();
  deployedEnemies.emplace_back(meteor);
  meteor->AttackPoint(*targetToAttack, kLaunchStep);
}

void EnemySpawner::SetHeld(bool held) {
  // The scene's clip times the launches, played alone or by an Animator that starts it on cue.
  if (Animation* launches = GetComponent<Animation>()) launches->SetHeld(held);
  if (Animator* cue = GetComponent<Animator>()) cue->SetEnabled(!held);
  for (const ObjectRef<Meteor>& meteor : deployedEnemies)
    if (meteor) meteor->SetEnabled(!held);
}

Meteor* EnemySpawner::DequeueEnemy() {
  // Drops references to destroyed meteors first, so the front entry is usable.
  std::erase_if(enemyCache, [](const ObjectRef<Meteor>& m) { return !m; });
  if (enemyCache.empty()) {
    for (const ObjectRef<Meteor>& m : deployedEnemies)
      if (m && m->isIdle()) enemyCache.push_back(m);
    // Removes what was just moved, so no meteor is in both lists. With the first and third of
    // three deployed meteors idle, those two enter the cache and the second stays deployed; the
    // first is then handed out.
    std::erase_if(deployedEnemies, [&](const ObjectRef<Meteor>& m) {
      return !m || std::find(enemyCache.begin(), enemyCache.end(), m) != enemyCache.end();
    });
  }
  // The pool grows without limit when every meteor is in the air.
  if (enemyCache.empty()) return InstantiateMeteorFromTemplate()->GetComponent<Meteor>();
  Meteor* meteor = enemyCache.front().Get();
  enemyCache.erase(enemyCache.begin());
  return meteor;
}

void EnemySpawner::Bind(TypeBuilder<EnemySpawner>& type) {
  CR_METHODS(type, PopulateEnemyCache, FollowTarget, SpawnEnemy, EditorSpawnEnemy, EditorPopulateEnemyCache);
}

}  // namespace cr
