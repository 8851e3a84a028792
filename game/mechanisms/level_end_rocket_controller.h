#pragma once
#include "engine/core/object.h"
#include "game/mechanisms/end_station_cotnroller.h"

namespace cr {

class Animator;

/// The rocket that ends a level: its trigger works exactly as an end station's.
class LevelEndRocketController : public EndStationCotnroller {
 public:
  CR_COMPONENT(LevelEndRocketController, EndStationCotnroller);

  // Scene fields.
  /// The rocket's own animation; the end-of-level messages do not use it.
  ObjectRef<Animator> rocketAnimator;
};

}  // namespace cr
