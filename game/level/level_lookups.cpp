/*
 * Answers two scene questions; the manager lookup gives null both when no object has the tag and
 * when the tagged object has no GameManager.
 */
#include "game/level/level_lookups.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/level/game_layers.h"
#include "game/level/game_manager.h"

namespace cr {

GameManager* FindLevelGameManager() {
  GameObject* controller = GameObject::FindWithTag("GameController");
  return controller ? controller->GetComponent<GameManager>() : nullptr;
}

bool IsOnHeroLayer(const Collider2D& collider) { return collider.gameObject().layer == kLayerHero; }

}  // namespace cr
