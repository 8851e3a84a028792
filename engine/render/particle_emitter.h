#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class Camera;
struct SpriteMesh;

/// Sends out small images (or dots) from the object's position that fly, fall, grow or shrink and
/// change colour over their lifetime. Simulated in OnUpdate with the game's Random, so runs repeat
/// exactly; drawn in the sprite pass, sorted by layer and order like sprites (over them at equal
/// layer and order).
class ParticleEmitter : public Component {
 public:
  CR_COMPONENT(ParticleEmitter, Component);

  /// One live particle, in the simulation space: the world, or the object's frame without `worldSpace`.
  struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    /// Its turn within that space: the object's at emission in the world, none in the object's frame.
    Quat rotation{1, 0, 0, 0};
    float age = 0;
  };

  // Scene fields.
  /// Image path under assets/art, drawn at its own aspect ratio and turned with the object; empty
  /// draws filled circles. Particle images are rasterised at most 128 pixels long: keep them small.
  std::string sprite;
  /// Particles per second while emitting.
  float emissionRate = 10;
  /// Seconds each particle lives.
  float lifetime = 1;
  /// World units per second at emission.
  float startSpeed = 2;
  /// Degrees in the object's frame: 0 along its +x axis, 90 along +y.
  float direction = 90;
  /// Width in degrees of the fan around `direction` that particles leave in, evenly spread.
  float spread = 0;
  /// A particle's width in world units at birth and at the end of its life, blended in between.
  float startSize = 0.2f;
  float endSize = 0.2f;
  /// Tint at birth and at the end of life, alpha included, blended in between.
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  /// Multiplies a downward pull of 9.81 units/s².
  float gravityScale = 0;
  /// Live particles at most; nothing is emitted while there are that many.
  int maxParticles = 100;
  /// Particles move on in the world when the object moves; false carries them along in the
  /// object's frame (a flame on a nozzle).
  bool worldSpace = true;
  /// Sending out new particles; the scene's value says whether it starts doing so.
  bool emitting = true;
  /// Drawing order, as SpriteRenderer's.
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  /// Ages, moves and retires the live particles, then emits this frame's share of new ones.
  void OnUpdate() override;

  void Play() { emitting = true; }
  /// Stops emitting; live particles play out their lifetime.
  void Stop() { emitting = false; }
  bool isEmitting() const { return emitting; }

  const std::vector<Particle>& particles() const { return particles_; }
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;
  /// Appends `particle` as `camera` sees it: a rectangle `aspect` (height over width) times as tall
  /// as it is wide, or a circle when there is no image.
  void AddParticle(SpriteMesh& mesh, const Camera& camera, const Particle& particle, float aspect) const;

 private:
  void Emit();
  /// How far through its life the particle is, 0..1.
  float LifeFraction(const Particle& particle) const;

  std::vector<Particle> particles_;
  // Fractions of a particle owed by past frames' emission.
  float owed_ = 0;
};

}  // namespace cr
