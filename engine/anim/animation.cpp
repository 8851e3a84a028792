/*
 * Starts a clip on enable or on request and hands it to the clip player, which each update moves
 * on by the frame time until it finishes.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animation_clip.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr {

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnUpdate() {
  if (!player_.playing() || held_) return;
  player_.Update(*this, Runtime::Current().clock().deltaTime);
  if (player_.finished()) player_.Stop();
}

void Animation::Play() {
  std::shared_ptr<const AnimationClip> loaded = clip.empty() ? nullptr : AnimationClip::Load(clip);
  if (!loaded) {
    player_.Stop();
    return;
  }
  // Read before the call, because the move may empty the pointer before a loaded->loop written
  // among the arguments is evaluated.
  const bool loop = loaded->loop;
  player_.Start(gameObject(), std::move(loaded), loop);
}

void Animation::Stop() { player_.Stop(); }

void Animation::Bind(TypeBuilder<Animation>& type) {
  CR_FIELDS(type, playAutomatically);
  CR_ASSET_FIELDS(type, Clip, clip);
  CR_METHODS(type, Play, Stop);
}

}  // namespace cr
