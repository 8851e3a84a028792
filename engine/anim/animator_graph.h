#pragma once
#include <string>
#include <vector>

#include "engine/core/bind.h"

namespace cr {

// The records an Animator's state machine is written in (scene fields by name).

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named value the game sets and transitions test.
struct AnimatorParameter {
  CR_STRUCT(AnimatorParameter);

  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  /// Initial value; for Bool and Trigger parameters nonzero is set, Int ones round it.
  float defaultValue = 0;
};

/// A state plays one clip.
struct AnimatorState {
  CR_STRUCT(AnimatorState);

  std::string name;
  /// AnimationClip asset name (assets/anim/<clip>.json); empty for a state that only keeps time
  /// (one second per pass, for exit times).
  std::string clip;
  /// Playback rate; negative counts as 0.
  float speed = 1;
  /// Loops when set here or in the clip.
  bool loop = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// If/IfNot test a Bool or Trigger parameter; Greater/Less/Equals/NotEqual compare an Int or Float
/// one with `threshold`.
struct AnimatorCondition {
  CR_STRUCT(AnimatorCondition);

  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

/// Leaves state `from` (or any state, "Any") for `to` when every condition holds and, with
/// `hasExitTime`, the state's normalised time reaches `exitTime` (for looping states: passes
/// exitTime + n, once per loop). Triggers it tests are used up when it is taken.
struct AnimatorTransition {
  CR_STRUCT(AnimatorTransition);

  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  /// Cross-fade length in seconds; 0 switches at once.
  float duration = 0;
  /// For "Any" transitions: whether one may restart the state it leads to.
  bool canTransitionToSelf = true;
};

}  // namespace cr
