/*
 * Prepares the process for the level benchmarks on the first call; later calls return at once.
 */
#include "game_setup.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/services/preferences.h"
#include "game/common/local_player.h"
#include "game/level/game_layers.h"
#include "game/register.h"

namespace cr::bench {

void SetUpGameOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  Log::SetEcho(false);
  RegisterAllTypes(TypeRegistry::Current());
  SetupGameLayers();
  // Made current before the player record is saved, so that the benchmark's progress is kept in
  // memory.
  Preferences::SetCurrent(Preferences::InMemory());
  LocalPlayer player;
  PlayerData record;
  record.identifier = "bench";
  record.seenGroundControlsTip = record.seenAirControlsTip = record.seenCollectiblesTip = true;
  player.SetPlayerData(record);
  player.SavePlayerData();
}

}  // namespace cr::bench
