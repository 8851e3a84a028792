/*
 * Holds one shared GameSettings, built on first use.
 */
#include "game/flow/game_settings.h"

namespace cr {

GameSettings& GameSettings::Current() {
  static GameSettings settings;
  return settings;
}

}  // namespace cr
