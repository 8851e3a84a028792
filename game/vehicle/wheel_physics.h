#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/physics/physics_2d.h"

namespace cr {

/// A wheel's ground probe: a ray from the wheel's centre down the vehicle's own up axis.
class WheelPhysics : public Component {
 public:
  CR_COMPONENT(WheelPhysics, Component);

  void OnCreate() override;
  /// Casts the ray; near the ground means within 2 units of the last hit. A ray that hits nothing
  /// keeps the last distance, so a wheel over a gap answers as it did before the gap.
  bool IsGrounded();

 private:
  std::optional<RaycastHit2D> hit;
  float distanceToGround = 0;
  unsigned layerMask = 0;
};

}  // namespace cr
