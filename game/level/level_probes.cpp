/*
 * Binds both types' fields by name, each of the three drivers being a nested ProbeOutcome with its
 * own fields.
 */
#include "game/level/level_probes.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace cr {

void ProbeOutcome::Bind(StructBuilder<ProbeOutcome>& type) { CR_FIELDS(type, finishes, cookies, skillCookie); }

void LevelProbes::Bind(TypeBuilder<LevelProbes>& type) { CR_FIELDS(type, gas, autopilot, gasAndRelease, skillCookie); }

}  // namespace cr
