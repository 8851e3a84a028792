/*
 * Registers the animator graph's records field by field, so that scenes can fill them by name.
 */
#include "engine/anim/animator_graph.h"

#include "engine/core/type_registry.h"
namespace cr {

void AnimatorParameter::Bind(StructBuilder<AnimatorParameter>& type) {
  CR_FIELDS(type, name, type);
  // Registered by hand because `default` is a C++ keyword and cannot be a member's name.
  type.Field("default", &Self::defaultValue);
}

void AnimatorState::Bind(StructBuilder<AnimatorState>& type) {
  CR_FIELDS(type, name, speed, loop);
  CR_ASSET_FIELDS(type, Clip, clip);
}

void AnimatorCondition::Bind(StructBuilder<AnimatorCondition>& type) { CR_FIELDS(type, parameter, mode, threshold); }

void AnimatorTransition::Bind(StructBuilder<AnimatorTransition>& type) {
  CR_FIELDS(type, from, to, conditions, hasExitTime, exitTime, duration, canTransitionToSelf);
}

}  // namespace cr
