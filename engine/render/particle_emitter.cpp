/*
 * Simulates particles and turns them into screen triangles. Each update ages, moves and retires
 * the live ones before emitting more, so a newborn keeps age zero until the next update.
 * Positions, velocities and rotations are held either in the world or in the object's frame;
 * worldSpace picks which, and update, emission and meshing must agree on it. Size and colour are
 * not stored but worked out from age when asked for.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mesh.h"

namespace cr {
namespace {

constexpr float kGravity = 9.81f;
// Particles are small on screen: a few rim vertices keep them round.
constexpr int kCircleSegments = 12;

}  // namespace

void ParticleEmitter::OnUpdate() {
  const float dt = Time::deltaTime();
  const Vec3 pull{0, -kGravity * gravityScale, 0};
  // The pull points down in the world, so particles simulated in a turned object's frame need it
  // brought into that frame to still fall downwards.
  const Vec3 gravity = worldSpace ? pull : transform().InverseTransformDirection(pull);
  // Velocity changes before position, so this frame's gravity already counts in this frame's move.
  // Erasing keeps the rest in order, oldest first.
  std::erase_if(particles_, [&](Particle& particle) {
    particle.age += dt;
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
    return particle.age >= lifetime;
  });

  if (!emitting) {
    // Dropping the fraction means a later start begins with nothing owed.
    owed_ = 0;
    return;
  }
  owed_ += emissionRate * dt;
  // At 10 per second a 0.25 s frame owes 2.5: two leave and 0.5 carries over. The debt is paid
  // even when the emitter is full, so no burst follows once room appears.
  for (; owed_ >= 1; owed_ -= 1)
    if (static_cast<int>(particles_.size()) < maxParticles) Emit();
}

void ParticleEmitter::Emit() {
  // Only a real fan draws from Random, so a straight jet leaves the game's sequence alone.
  const float jitter = spread != 0 ? Random::Range(-spread / 2, spread / 2) : 0.0f;
  const float angle = glm::radians(direction + jitter);
  const Vec3 heading{std::cos(angle), std::sin(angle), 0};
  Particle particle;
  if (worldSpace) {
    particle.position = transform().position();
    particle.velocity = transform().TransformDirection(heading) * startSpeed;
    particle.rotation = transform().rotation();
  } else {
    particle.velocity = heading * startSpeed;
  }
  // Room for all at once, so emitting never allocates mid-play.
  if (particles_.capacity() == 0) particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 1)));
  particles_.push_back(particle);
}

float ParticleEmitter::LifeFraction(const Particle& particle) const {
  // A lifetime of zero or less counts as the end of life, which avoids dividing by zero.
  return lifetime > 0 ? Clamp01(particle.age / lifetime) : 1.0f;
}

float ParticleEmitter::SizeOf(const Particle& particle) const {
  return LerpUnclamped(startSize, endSize, LifeFraction(particle));
}

Color ParticleEmitter::ColorOf(const Particle& particle) const {
  const float t = LifeFraction(particle);
  return {LerpUnclamped(startColor.r, endColor.r, t), LerpUnclamped(startColor.g, endColor.g, t),
          LerpUnclamped(startColor.b, endColor.b, t), LerpUnclamped(startColor.a, endColor.a, t)};
}

void ParticleEmitter::AddParticle(SpriteMesh& mesh, const Camera& camera, const Particle& particle,
                                  float aspect) const {
  const Vec3 centre = worldSpace ? particle.position : transform().TransformPoint(particle.position);
  const Quat turn = worldSpace ? particle.rotation : transform().rotation() * particle.rotation;
  const float pictureHeight = static_cast<float>(camera.pixelHeight());
  const auto pixel = [&](float x, float y) {
    const Vec3 screen = camera.WorldToScreenPoint(centre + turn * Vec3{x, y, 0});
    // Screen points have y running up, the mesh has it running down.
    return Vec2{screen.x, pictureHeight - screen.y};
  };
  const float halfWidth = SizeOf(particle) / 2;
  const int base = static_cast<int>(mesh.vertices.size());
  if (sprite.empty()) {
    mesh.vertices.push_back({pixel(0, 0), {0.5f, 0.5f}});
    for (int i = 0; i < kCircleSegments; ++i) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
      mesh.vertices.push_back({pixel(halfWidth * std::cos(angle), halfWidth * std::sin(angle)), {0.5f, 0.5f}});
      // Triangles share the centre at base; the modulo closes the circle, so the last one joins
      // rim vertex 12 back to vertex 1.
      mesh.indices.insert(mesh.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % kCircleSegments});
    }
    return;
  }
  // Image rows run top to bottom while y runs up.
  const float halfHeight = halfWidth * aspect;
  mesh.vertices.push_back({pixel(-halfWidth, -halfHeight), {0, 1}});
  mesh.vertices.push_back({pixel(halfWidth, -halfHeight), {1, 1}});
  mesh.vertices.push_back({pixel(halfWidth, halfHeight), {1, 0}});
  mesh.vertices.push_back({pixel(-halfWidth, halfHeight), {0, 0}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void ParticleEmitter::Bind(TypeBuilder<ParticleEmitter>& type) {
  CR_FIELDS(type, emissionRate, lifetime, startSpeed, direction, spread, startSize, endSize, startColor, endColor,
            gravityScale, maxParticles, worldSpace, emitting, sortingLayer, sortingOrder);
  CR_ASSET_FIELDS(type, Art, sprite);
  CR_METHODS(type, Play, Stop);
}

}  // namespace cr
