#pragma once
#include "engine/core/component.h"

namespace cr {

/// What one plan-less probe driver makes of a level: whether it reaches the end, with how many
/// cookies when it does, and whether it takes the skill cookie on the way (finished or not).
struct ProbeOutcome {
  CR_STRUCT(ProbeOutcome);
  bool finishes = false;
  int cookies = 0;
  bool skillCookie = false;
};

/// The level's intended difficulty, written beside it on the game controller and held to by the
/// level tests: what the driver holding only gas, the autopilot without a plan (a naive player)
/// and the driver who holds gas and lets go now and then each make of it, and which cookie is the
/// one that asks for skill. Nothing in play reads it.
class LevelProbes : public Component {
 public:
  CR_COMPONENT(LevelProbes, Component);

  // Scene fields.
  ProbeOutcome gas;
  ProbeOutcome autopilot;
  ProbeOutcome gasAndRelease;
  /// The cookie (its root object) that only a skilled run takes.
  ObjectRef<GameObject> skillCookie;
};

}  // namespace cr
