#pragma once
#include <cstdint>

namespace cr {

/// Where a meteor is in its dive: waiting, diving, just arrived, rebounding, done.
enum class MeteorState : std::int32_t { Idle = 0, Attacking = 1, HasHit = 2, PostAttacking = 3, HasFinished = 4 };

}  // namespace cr
