/*
 * Shows a level's best time and the medal it earns, worked out afresh from the stored best each
 * time Show runs.
 */
#include "game/flow/level_icon_record.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/best_times.h"
#include "game/level/level_medals.h"
#include "game/level/race_time.h"

namespace cr {

void LevelIconRecord::OnStart() { Show(); }

void LevelIconRecord::Show() {
  const std::optional<int> best = BestTimes::Get(level);
  // The object is switched on again as well as off, so a Show after a first best brings a hidden
  // record back.
  gameObject().SetActive(best.has_value());
  if (!best) return;
  const Medal medal = LevelMedals::OfLevel(level).For(*best);
  if (medalImage) {
    medalImage->gameObject().SetActive(medal != Medal::None);
    medalImage->sprite = MedalSprite(medal);
  }
  if (bestTimeLabel) bestTimeLabel->SetText(RaceTimeText(*best));
}

void LevelIconRecord::Bind(TypeBuilder<LevelIconRecord>& type) {
  CR_FIELDS(type, level, medalImage, bestTimeLabel);
  CR_METHODS(type, Show);
}

}  // namespace cr
