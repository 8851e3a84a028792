/*
 * Moves a layer by a share of the camera's offset from its anchor, then shifts its children by
 * whole periods towards the view's middle. Both steps start from the captured places, not the last
 * frame's, so no error builds up.
 */
#include "engine/render/parallax_layer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace cr {

void ParallaxLayer::OnStart() { Capture(); }

void ParallaxLayer::Capture() {
  // Capturing again after a move would take the shifted place for the anchor.
  if (captured_) return;
  captured_ = true;
  anchor_ = transform().position();
  childBases_.clear();
  for (const Transform* child : transform().children()) childBases_.push_back(child->localPosition().x);
}

void ParallaxLayer::Follow(const Camera& camera) {
  // A layer spawned this frame is drawn before its first start.
  Capture();
  const Vec3 eye = camera.transform().position();
  transform().SetPosition(
      {anchor_.x + factor.x * (eye.x - anchor_.x), anchor_.y + factor.y * (eye.y - anchor_.y), anchor_.z});
  if (repeatWidth <= 0.0f) return;
  const float middle = transform().InverseTransformPoint(eye).x;
  const std::vector<Transform*>& children = transform().children();
  for (std::size_t i = 0; i < children.size() && i < childBases_.size(); ++i) {
    const float base = childBases_[i];
    // Rounds to the nearest period: width 10, base 2 and middle 18 give floor(2.1) = 2, so the
    // child goes to 22.
    const float copies = std::floor((middle - base) / repeatWidth + 0.5f);
    Vec3 local = children[i]->localPosition();
    local.x = base + copies * repeatWidth;
    children[i]->SetLocalPosition(local);
  }
}

void ParallaxLayer::Bind(TypeBuilder<ParallaxLayer>& type) { CR_FIELDS(type, factor, repeatWidth); }

}  // namespace cr
