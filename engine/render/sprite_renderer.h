#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// What a renderer without a sprite draws, filling its rectangle.
enum class SpriteShape { Rectangle, Circle };

/// Draws an image (or a filled shape) on a rectangle of the object's local XY plane; the object's
/// transform moves, turns and scales it.
class SpriteRenderer : public Component {
 public:
  CR_COMPONENT(SpriteRenderer, Component);

  SpriteRenderer();

  // Scene fields.
  /// Image path under assets/art ("hero/head.svg"); empty draws `shape`.
  std::string sprite;
  SpriteShape shape = SpriteShape::Rectangle;
  /// The rectangle's size in world units, before the transform's scale.
  Vec2 size{1.0f, 1.0f};
  /// The point of the rectangle at the object's position, 0..1 from the bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  /// Multiplies the image's colours, alpha included.
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Mirror the drawing about the pivot.
  bool flipX = false;
  bool flipY = false;
  /// Drawing order: by layer (SortingLayers), then by order within it, then oldest first.
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  /// Scrolls the image inside the rectangle, in image widths/heights (it wraps around).
  Vec2 textureOffset{0.0f, 0.0f};

  /// Whether it was in the main camera's view when the last frame was drawn.
  bool isVisible() const { return visible_; }
  /// Increases with every renderer made; breaks sorting ties.
  std::uint64_t creationIndex() const { return creationIndex_; }
  /// The world position of rectangle point (s, t), each 0..1 from the rectangle's bottom-left
  /// corner as if unflipped, with the pivot, flips and transform applied.
  Vec3 RectanglePoint(float s, float t) const;

 private:
  friend class RenderModule;
  std::uint64_t creationIndex_;
  bool visible_ = false;
};

}  // namespace cr
