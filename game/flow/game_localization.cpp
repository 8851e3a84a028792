/*
 * Loads the localisation table once for the whole run, unless one with languages is already in
 * place. The table name comes from scene data, so it is checked before being joined to the assets
 * path.
 */
#include "game/flow/game_localization.h"

#include "engine/core/asset_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/services/localisation.h"

namespace cr {

void GameLocalization::OnCreate() {
  if (Runtime::Current().DiscardSecondCopy(*this)) return;
  // The executable may have read the table already, in the language chosen for the run.
  if (!Localisation::Current().Languages().empty()) return;
  if (!IsSafeAssetName(table)) {
    Log::Error("localisation table '" + table + "' is not a name inside the assets folder");
    return;
  }
  // Read from the object that SetCurrent replaces, to carry the chosen language over.
  const std::string language = Localisation::Current().CurrentLanguage();
  Localisation::SetCurrent(std::make_unique<Localisation>(Runtime::Current().options().assetsDir / table, language));
}

void GameLocalization::Bind(TypeBuilder<GameLocalization>& type) { CR_ASSET_FIELDS(type, File, table); }

}  // namespace cr
