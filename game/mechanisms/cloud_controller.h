#pragma once
#include <vector>

#include "engine/core/component.h"

namespace cr {

/// Lets background clouds drift sideways, each at its own speed; one that drifts past x = 6.5 to the
/// right comes back in at x = −7 (clouds drifting left are never wrapped).
class CloudController : public Component {
 public:
  CR_COMPONENT(CloudController, Component);

  // Scene fields.
  std::vector<ObjectRef<Transform>> clouds;
  /// World units per second, by the same index as `clouds`.
  std::vector<float> velocities;

  void OnUpdate() override;
  void OnLateUpdate() override;
};

}  // namespace cr
