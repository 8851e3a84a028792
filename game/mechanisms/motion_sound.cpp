/*
 * Compares the object's pose with the previous frame's to decide whether it moves, then eases the
 * loop's volume towards a target scaled by distance, starting or stopping the source as the volume
 * leaves or reaches zero.
 */
#include "game/mechanisms/motion_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/move_towards.h"

namespace cr {

void MotionSound::Bind(TypeBuilder<MotionSound>& type) {
  CR_FIELDS(type, sound, movingSpeed, turningSpeed, volume, fadeTime, hearingDistance);
}

void MotionSound::OnStart() {
  // Gives the first update a real pose to compare with, not the origin.
  lastPosition = transform().position();
  lastAngle = transform().eulerAngles().z;
}

float MotionSound::Audibility() const {
  if (!listener || hearingDistance <= 0) return 1;
  const Vec3 here = transform().position();
  const Vec3 there = listener->position();
  const float distance = glm::distance(Vec2(here.x, here.y), Vec2(there.x, there.y));
  // With hearingDistance 30, a distance of 15 gives 1, 22.5 gives 0.5 and 30 gives 0.
  return std::clamp(2 - 2 * distance / hearingDistance, 0.0f, 1.0f);
}

void MotionSound::OnUpdate() {
  const float dt = Time::deltaTime();
  // A frame with no elapsed time leaves here, before the divisions by dt.
  if (!sound || dt <= 0) return;
  if (!listener)
    if (GameObject* vehicle = GameObject::FindWithTag("Player")) listener = &vehicle->transform();
  const Vec3 position = transform().position();
  const float angle = transform().eulerAngles().z;
  // The shorter way round, so turning through 0° is not a jump of 360°.
  const float turned = std::abs(std::remainder(angle - lastAngle, 360.0f));
  const bool moving = glm::distance(position, lastPosition) / dt > movingSpeed || turned / dt > turningSpeed;
  lastPosition = position;
  lastAngle = angle;

  AudioSource& loop = *sound;
  const float target = moving ? volume * Audibility() : 0;
  // At volume 0.6, fadeTime 0.15 and 60 fps the step is about 0.067, so a full fade takes nine
  // frames.
  const float step = fadeTime > 0 ? volume * dt / fadeTime : volume;
  // A stopped source counts as silent, so a restart fades in from 0.
  const float next = MoveTowards(loop.isPlaying() ? loop.volume() : 0.0f, target, step);
  if (next <= 0) {
    if (loop.isPlaying()) loop.Stop();
    return;
  }
  loop.SetVolume(next);
  if (!loop.isPlaying()) loop.Play();
}

}  // namespace cr
