/*
 * Folds the position, rotation and velocities of the runtime's rigidbodies into one 32-bit FNV-1a
 * hash. The order of the bodies and of the values is part of the result.
 */
#include "app/state_checksum.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody_2d.h"

namespace cr {
namespace {

struct Fnv1a {
  std::uint32_t hash = 2166136261u;
  void Add(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting takes the lowest byte first whatever the machine's byte order.
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xFFu;
      hash *= 16777619u;
    }
  }
};

}  // namespace

std::uint32_t StateChecksum(const Runtime& runtime) {
  Fnv1a fnv;
  for (const Rigidbody2D* body : runtime.FindObjectsOfType<Rigidbody2D>()) {
    const Vec2 p = body->position(), v = body->velocity();
    fnv.Add(p.x);
    fnv.Add(p.y);
    fnv.Add(body->rotation());
    fnv.Add(v.x);
    fnv.Add(v.y);
    fnv.Add(body->angularVelocity());
  }
  return fnv.hash;
}

}  // namespace cr
