#pragma once
#include <string>

#include "engine/core/component.h"

namespace cr {

/// What a finished run's time earns, lowest first.
enum class Medal { None, Bronze, Silver, Gold };

/// The medal's picture under assets/art ("hud/medal_gold.svg"), and the localisation key of its
/// name ("medal.gold"); empty for none.
std::string MedalSprite(Medal medal);
std::string MedalNameKey(Medal medal);

/// A level's medal times, in seconds, on its GameController object: a finished run of at most
/// `gold` seconds earns gold, of at most `silver` silver, of at most `bronze` bronze. A time of 0
/// leaves that medal out.
class LevelMedals : public Component {
 public:
  CR_COMPONENT(LevelMedals, Component);

  // Scene fields.
  float gold = 0;
  float silver = 0;
  float bronze = 0;

  /// The medal a run of `steps` fixed steps (1/60 s) earns.
  Medal For(int steps) const;

  /// Level `level`'s medal times as its scene file gives them, read from that file alone (no
  /// level is loaded) once per folder of assets and kept: the map shows every level's medals.
  /// All 0 when the level has none.
  static const LevelMedals& OfLevel(int level);
};

}  // namespace cr
