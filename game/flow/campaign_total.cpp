/*
 * Sums the best times of the levels that have one and counts those that earn gold, then writes
 * both to the map's labels. The sum stays in whole steps until TotalTimeText formats it, so no
 * rounding builds up.
 */
#include "game/flow/campaign_total.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/services/localisation.h"
#include "engine/ui/text.h"
#include "game/common/player_data.h"
#include "game/level/best_times.h"
#include "game/level/level_medals.h"
#include "game/level/race_time.h"

namespace cr {

void CampaignTotal::OnStart() { Show(); }

void CampaignTotal::Show() {
  totalSteps = 0;
  timedLevels = 0;
  golds = 0;
  for (int level = 0; level < PlayerData::kLevelCount; ++level) {
    const std::optional<int> best = BestTimes::Get(level);
    if (!best) continue;
    totalSteps += *best;
    ++timedLevels;
    if (LevelMedals::OfLevel(level).For(*best) == Medal::Gold) ++golds;
  }
  // Set both ways, so a later Show call brings back an object hidden earlier, once a first record
  // exists.
  gameObject().SetActive(timedLevels > 0);
  const Localisation& table = Localisation::Current();
  if (totalLabel) totalLabel->SetText(table.Get("map.total") + " " + TotalTimeText(totalSteps));
  const std::string count = std::to_string(golds) + "/" + std::to_string(PlayerData::kLevelCount);
  if (goldLabel) goldLabel->SetText(table.CurrentLanguage() == "Arabic" ? ToArabicDigits(count) : count);
}

void CampaignTotal::Bind(TypeBuilder<CampaignTotal>& type) {
  CR_FIELDS(type, totalLabel, goldLabel);
  CR_METHODS(type, Show);
}

}  // namespace cr
