#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class Camera;

/// A background layer that follows the camera by a share of its motion on each axis, so that it
/// seems farther away the closer the share is to 1. It sits where it was placed while the camera
/// looks straight at that place; from there it moves `factor` times as far as the camera does.
/// With a `repeatWidth`, each child is shifted by whole multiples of it to the copy nearest the
/// view's middle, so children laid out over one period repeat without end sideways (the period
/// must exceed the view's width by the widest child).
class ParallaxLayer : public Component {
 public:
  CR_COMPONENT(ParallaxLayer, Component);

  // Scene fields.
  /// Share of the camera's motion per axis: 0 stays put in the world, 1 stays put on the screen.
  Vec2 factor{0.5f, 0.5f};
  /// The period of the repeating drawing in the layer's own units; 0 does not repeat.
  float repeatWidth = 0.0f;

  /// Places the layer and its children for `camera`; the renderer calls it before each frame it
  /// draws. Depends only on the camera's position, so a frame drawn after many undrawn ones is right.
  void Follow(const Camera& camera);

  void OnStart() override;

  // Run-time state.
 private:
  /// Remembers the placed position and the children's places in the period (once).
  void Capture();
  bool captured_ = false;
  Vec3 anchor_{0, 0, 0};
  std::vector<float> childBases_;
};

}  // namespace cr
