#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// A rectangle of a canvas laid out against its parent element's rectangle (or the canvas): the
/// anchors are fractions of the parent (0..1), the offsets pixels of the reference resolution.
///
/// An object has one rectangle: its first UiElement component (a plain UiElement, an Image, a
/// Button...) lays it out and the others on the object share it. Objects without one take their
/// parent's rectangle. The transform's own position is not used inside a canvas.
class UiElement : public Component {
 public:
  CR_COMPONENT(UiElement, Component);

  // Scene fields.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// Position of the pivot relative to the anchors' reference point, in canvas pixels.
  Vec2 anchoredPosition{0, 0};
  /// Size added to the anchors' span, in canvas pixels.
  Vec2 sizeDelta{100, 100};
  /// Width over height the rectangle keeps (0: any): it is the largest of that shape inside the
  /// placed one, centred on it, so a picture letterboxes on a screen of another shape.
  float aspectRatio = 0;
};

}  // namespace cr
