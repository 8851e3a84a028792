#pragma once

#include "engine/core/component.h"
#include "engine/render/screen.h"

namespace cr {

/// Moves its object back in depth while the screen is upright portrait, so that the outro fits the
/// taller screen; the object is expected at the world origin in x and y.
class OutroOrientationCameraAdjuster : public Component {
 public:
  CR_COMPONENT(OutroOrientationCameraAdjuster, Component);

  static constexpr int kPortraitDepth = -25;

  // Run-time state.
  ScreenOrientation lastOrientation = ScreenOrientation::LandscapeLeft;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void AdjustOffset();
};

}  // namespace cr
