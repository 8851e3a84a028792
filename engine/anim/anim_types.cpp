/*
 * Makes the animation components, and the records and enums they are described with, known to the
 * type registry.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"

namespace cr {

void RegisterAnimTypes(TypeRegistry& registry) {
  // Enumerators are listed by hand, so one added to either enum must be added here too before the
  // registry knows it.
  CR_ENUM(registry, AnimatorParameterType, Float, Int, Bool, Trigger);
  CR_ENUM(registry, AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);
  registry.Add<AnimatorParameter>();
  registry.Add<AnimatorState>();
  registry.Add<AnimatorCondition>();
  registry.Add<AnimatorTransition>();
  registry.Add<Animator>();
  registry.Add<Animation>();
}

}  // namespace cr
