/*
 * Turns the closing speed of a contact into a volume for one source, and ignores hits that are too
 * soft or follow the last heard one too closely.
 */
#include "game/vehicle/impact_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/contact_2d.h"

namespace cr {

void ImpactSound::Bind(TypeBuilder<ImpactSound>& type) {
  CR_FIELDS(type, sound, softestSpeed, hardestSpeed, minInterval);
}

float ImpactSound::Loudness(float speed) const {
  if (speed < softestSpeed) return 0;
  if (hardestSpeed <= softestSpeed) return 1;
  // With the default speeds of 2 and 12, a hit at 7 gives 5 / 10, half volume.
  return std::min(1.0f, (speed - softestSpeed) / (hardestSpeed - softestSpeed));
}

void ImpactSound::OnStart() {
  if (sound) fullVolume = sound->volume();
}

void ImpactSound::OnContactEnter(Contact2D& contact) {
  if (!sound) return;
  const float loudness = Loudness(std::abs(glm::dot(contact.relativeVelocity, contact.normal)));
  const float now = Time::time();
  // A soft hit leaves before `lastHeard` is set, so it cannot mute a hard one right after it.
  if (loudness <= 0 || now - lastHeard < minInterval) return;
  lastHeard = now;
  sound->SetVolume(fullVolume * loudness);
  sound->Play();
}

}  // namespace cr
