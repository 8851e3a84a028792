#pragma once
#include <optional>

#include "engine/core/component.h"
#include "game/level/level_medals.h"

namespace cr {

class Image;
class Text;

/// The results screen's times: keeps a finished run's time as the level's best when it is
/// better (and the run itself as the level's best run), and shows the best time, the medal the run
/// won and "new best!". The results screen hands it each level's outcome.
class LevelEndTimes : public Component {
 public:
  CR_COMPONENT(LevelEndTimes, Component);

  // Scene fields.
  /// "Best 23.42 s"; hidden while the level has no best.
  ObjectRef<Text> bestTimeLabel;
  /// The medal the run won, and its name; hidden when it won none.
  ObjectRef<Image> medalImage;
  ObjectRef<Text> medalLabel;
  /// Shown when the run set a new best.
  ObjectRef<Text> newBestLabel;

  // Run-time state.
  Medal medal = Medal::None;
  bool newBest = false;
  std::optional<int> best;

  /// Level `level` ended after `steps` fixed steps with `cookies`; `finished` when it was completed
  /// (only a finished run counts for times and medals). `wasNewBest`: what the level found when it
  /// kept the time itself; unknown, the time is kept here.
  void Show(int level, int steps, int cookies, bool finished, std::optional<bool> wasNewBest = std::nullopt);
};

}  // namespace cr
