#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class AudioSource;

/// Plays a looping sound while its object moves or turns (a lift's motor, a platform's rumble, a
/// bridge's creak, an elevator cabin's hum) and fades it out when it stops. It is heard in full
/// within half of `hearingDistance` of the vehicle and fades to nothing at that distance, so a
/// mechanism shuttling far away stays quiet.
class MotionSound : public Component {
 public:
  CR_COMPONENT(MotionSound, Component);

  // Scene fields.
  /// The loop; it should not play on awake.
  ObjectRef<AudioSource> sound;
  /// Above these the object counts as moving (world units/s) or turning (degrees/s).
  float movingSpeed = 0.2f;
  float turningSpeed = 5;
  /// Volume while it moves next to the vehicle.
  float volume = 0.6f;
  /// Seconds to fade in or out.
  float fadeTime = 0.15f;
  float hearingDistance = 30;

  void OnStart() override;
  void OnUpdate() override;
  /// How much of `volume` is heard from the vehicle: 1 near, 0 out of hearing (1 with no vehicle).
  float Audibility() const;

  // Run-time state.
  Vec3 lastPosition{0, 0, 0};
  float lastAngle = 0;
  ObjectRef<Transform> listener;
};

}  // namespace cr
