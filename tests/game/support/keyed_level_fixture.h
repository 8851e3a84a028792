#pragma once
#include <string>

#include "engine/input/input_module.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "game/common/player_data.h"
#include "game_fixture.h"

namespace cr {
class HUD;
}

namespace cr::testing {

/// A real level over the real assets with its HUD, in English, played only through scripted keys
/// and pad buttons.
class KeyedLevelTest : public GameTest {
 protected:
  KeyedLevelTest();
  ~KeyedLevelTest() override;

  /// Stores `record` as the player's progress and loads `level` on a `width`×`height` screen.
  void Start(const std::string& level, const PlayerData& record = {}, int width = 1280, int height = 720);
  void Run(int frames);
  /// Holds `key` for one frame, lets it go and runs one more.
  void Press(KeyCode key);
  HUD& Hud() const;

  PhysicsWorld physics;
  ScriptedInput script;
  InputModule input{script};
};

}  // namespace cr::testing
