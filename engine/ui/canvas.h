#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

/// The root of a user-interface tree. Overlay canvases cover the screen, scaled from
/// `referenceResolution` so layouts hold on every screen size; world-space ones sit in the scene.
class Canvas : public Component {
 public:
  CR_COMPONENT(Canvas, Component);

  // Scene fields.
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  /// Higher orders draw on top.
  int sortingOrder = 0;
  Vec2 referenceResolution{1280, 720};
  /// 0 scales with the width, 1 with the height, in between a blend.
  float matchWidthOrHeight = 0.5f;
};

}  // namespace cr
