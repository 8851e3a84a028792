/*
 * Folds position, rotation and velocities of each Rigidbody2D on an active object into one 32-bit
 * FNV-1a hash. The hash depends on sequence, so changing the visiting order or the order of the
 * six Add calls changes the result.
 */
#include "engine/physics/state_checksum.h"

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
    for (int i = 0; i < 4; ++i) {
      // Shifting takes the lowest byte first whatever the machine's byte order.
      hash ^= (bits >> (8 * i)) & 0xFFu;
      hash *= 16777619u;
    }
  }
};

}  // namespace

std::uint32_t StateChecksum(const Runtime& runtime) {
  Fnv1a fnv;
  // Walked in place (the order FindObjectsOfType gives), so that taking it in play allocates nothing.
  runtime.VisitObjects([&fnv](GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const auto& component : object.components()) {
      const auto* body = dynamic_cast<const Rigidbody2D*>(component.get());
      if (!body) continue;
      const Vec2 p = body->position(), v = body->velocity();
      fnv.Add(p.x);
      fnv.Add(p.y);
      fnv.Add(body->rotation());
      fnv.Add(v.x);
      fnv.Add(v.y);
      fnv.Add(body->angularVelocity());
    }
    return false;
  });
  return fnv.hash;
}

}  // namespace cr
