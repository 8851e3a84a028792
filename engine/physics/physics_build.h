#pragma once
#include <string>

namespace cr {

/// What the simulation's arithmetic depends on beyond the game's own code: the Box2D release and
/// the build of its library, the compiler and the processor family. A recorded run repeats bit for
/// bit only under the same text, so a replay keeps the text of the build that made it.
std::string PhysicsBuild();

}  // namespace cr
