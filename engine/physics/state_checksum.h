#pragma once
#include <cstdint>

namespace cr {

class Runtime;

/// A compact hash of every rigid body's pose and motion (bit-exact), in creation order: two runs
/// that agree on it agree on where the vehicle is and how it moves.
std::uint32_t StateChecksum(const Runtime& runtime);

}  // namespace cr
