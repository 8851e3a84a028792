#pragma once
#include "engine/core/component.h"

namespace cr {

class AudioSource;

/// Plays its sound when its body strikes something, louder the harder the hit: silent below
/// `softestSpeed` (closing speed along the contact's normal, m/s), at the source's own volume from
/// `hardestSpeed`.
/// On the vehicle's wheels it is the landing, on its body the crash. Hits within `minInterval`
/// seconds of the last heard one are not heard again.
class ImpactSound : public Component {
 public:
  CR_COMPONENT(ImpactSound, Component);

  // Scene fields.
  ObjectRef<AudioSource> sound;
  float softestSpeed = 2;
  float hardestSpeed = 12;
  float minInterval = 0.15f;

  void OnStart() override;
  void OnContactEnter(Contact2D& contact) override;
  /// The share of full volume for a hit at `speed` m/s: 0 to 1.
  float Loudness(float speed) const;

  // Run-time state.
  float lastHeard = -1000;
  /// The source's volume as the scene set it: a hit at `hardestSpeed`.
  float fullVolume = 1;
};

}  // namespace cr
