/*
 * Turns a switch event into a camera sequence by position: the sender's index in `triggers` picks
 * both the target and its played flag. OnStart must run first, since it sizes the flags.
 */
#include "game/level/level_cinematics_handler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/level/game_manager.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr {

void LevelCinematicsHandler::OnStart() { triggeredObjects.assign(targets.size(), false); }

void LevelCinematicsHandler::DidReceiveTriggerWithParams(const InteractableObjectMetaData& data) {
  // An empty sender could match an empty entry of the list, hence the separate sender test below.
  const auto found = std::find(triggers.begin(), triggers.end(), ObjectRef<GameObject>(data.sender.Get()));
  const auto index = static_cast<std::size_t>(found - triggers.begin());
  // A sender missing from the list (or without a target) is a wiring slip; it plays nothing.
  if (found == triggers.end() || !data.sender || index >= triggeredObjects.size()) return;
  if (data.value != 1 || triggeredObjects[index]) return;
  // Set before the target is checked, so a press with no target or manager uses up the entry too.
  triggeredObjects[index] = true;
  if (gameManager && targets[index]) gameManager->HitCinematicsTrigger(*targets[index]);
}

void LevelCinematicsHandler::Bind(TypeBuilder<LevelCinematicsHandler>& type) {
  CR_FIELDS(type, gameManager, triggers, targets);
  CR_METHODS(type, DidReceiveTriggerWithParams);
}

}  // namespace cr
