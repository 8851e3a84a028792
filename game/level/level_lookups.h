#pragma once

namespace cr {

class Collider2D;
class GameManager;

/// The GameManager on the object tagged "GameController", or null when the level has none.
GameManager* FindLevelGameManager();
/// Whether the collider's object is on the "Hero" physics layer (the hero itself, not its vehicle).
bool IsOnHeroLayer(const Collider2D& collider);

}  // namespace cr
