/*
 * Moves the camera along its up axis by the first finger's vertical travel.
 */
#include "game/flow/touch_scroll_camera.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"

namespace cr {

void TouchScrollCamera::OnStart() {
  if (!Input::touchSupported()) Destroy(*this);
}

void TouchScrollCamera::OnUpdate() {
  if (tempDisable || Input::touchCount() < 1) return;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase != TouchPhase::Moved) return;
  // With speed 1, a finger moving up 10 pixels gives a step of -10 along up().
  transform().Translate(transform().up() * (-speed * touch.deltaPosition.y));
}

void TouchScrollCamera::Bind(TypeBuilder<TouchScrollCamera>& type) { CR_FIELDS(type, speed); }

}  // namespace cr
