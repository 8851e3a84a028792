#include "game/flow/level_end_times.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/services/localisation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/best_runs.h"
#include "game/level/best_times.h"
#include "game/level/race_time.h"
#include "game/vehicle/rover_pose_recorder.h"

namespace cr {
namespace {

void ShowText(const ObjectRef<Text>& label, bool shown, const std::string& text = {}) {
  if (!label) return;
  label->gameObject().SetActive(shown);
  if (shown) label->SetText(text);
}

}  // namespace

void LevelEndTimes::Show(int level, int steps, int cookies, bool finished, std::optional<bool> wasNewBest) {
  medal = Medal::None;
  newBest = false;
  if (finished) {
    // The run file before the time (when the level has not kept it already): killed in between, the
    // next launch still finds the time in the file.
    if (const auto* poses = Runtime::Current().FindObjectOfType<RoverPoseRecorder>())
      BestRuns::Keep(level, steps, cookies, *poses);
    const bool keptHere = BestTimes::Record(level, steps);
    newBest = wasNewBest.value_or(keptHere);
    // The level beneath the screen has its own medal times; the file's are the same.
    const auto* loaded = Runtime::Current().FindObjectOfType<LevelMedals>();
    medal = (loaded ? *loaded : LevelMedals::OfLevel(level)).For(steps);
  }
  best = BestTimes::Get(level);
  const Localisation& table = Localisation::Current();
  ShowText(bestTimeLabel, best.has_value(), best ? table.Get("results.best") + " " + RaceTimeText(*best) : "");
  ShowText(newBestLabel, newBest, table.Get("results.new_best"));
  ShowText(medalLabel, medal != Medal::None, medal != Medal::None ? table.Get(MedalNameKey(medal)) : "");
  if (medalImage) {
    medalImage->gameObject().SetActive(medal != Medal::None);
    medalImage->sprite = MedalSprite(medal);
  }
}

void LevelEndTimes::Bind(TypeBuilder<LevelEndTimes>& type) {
  CR_FIELDS(type, bestTimeLabel, medalImage, medalLabel, newBestLabel);
}

}  // namespace cr
