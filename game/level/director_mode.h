#pragma once
#include <cstdint>

namespace cr {

/// What a camera-target zone does with its objects: add them to the camera's targets or remove them.
enum class DirectorMode : std::int32_t { enable = 0, disable = 1 };

}  // namespace cr
