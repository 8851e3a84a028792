/*
 * Polls the screen orientation in the physics step and repositions the object only when it has
 * changed.
 */
#include "game/flow/outro_orientation_camera_adjuster.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace cr {

void OutroOrientationCameraAdjuster::OnCreate() {
  lastOrientation = Screen::orientation();
  AdjustOffset();
}

void OutroOrientationCameraAdjuster::OnPhysicsStep() {
  if (Screen::orientation() == lastOrientation) return;
  lastOrientation = Screen::orientation();
  AdjustOffset();
}

// Depth is compared as a whole number, so -25.4 counts as -25 and stays put. Every orientation
// other than Portrait gets depth 0.
void OutroOrientationCameraAdjuster::AdjustOffset() {
  const int depth = static_cast<int>(transform().position().z);
  const int wanted = Screen::orientation() == ScreenOrientation::Portrait ? kPortraitDepth : 0;
  if (depth != wanted) transform().SetPosition({0, 0, static_cast<float>(wanted)});
}

void OutroOrientationCameraAdjuster::Bind(TypeBuilder<OutroOrientationCameraAdjuster>& type) {
  CR_METHODS(type, AdjustOffset);
}

}  // namespace cr
