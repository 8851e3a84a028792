#pragma once

#include "engine/core/component.h"

namespace cr {

/// On the map's camera: a finger dragging up or down moves the camera the other way, so the map
/// follows the finger. Removes itself on a device without touch input.
class TouchScrollCamera : public Component {
 public:
  CR_COMPONENT(TouchScrollCamera, Component);

  /// World units of camera travel per pixel of finger travel.
  float speed = 1;

  // Run-time state.
  /// Set by the map while its first-visit scroll runs.
  bool tempDisable = false;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace cr
