#pragma once
#include <optional>

#include "engine/ui/ui_rect.h"

namespace cr {

class Canvas;
class GameObject;
class UiElement;

/// Lays elements out: each object's rectangle comes from its parent's through its UiElement's
/// anchors, pivot and offsets, starting from its canvas's rectangle (see CanvasSpace).
class RectLayout {
 public:
  /// `element`'s rectangle inside `parent` (both in canvas units): the anchors pick fractions of
  /// the parent, sizeDelta grows the span between them, and the pivot sits anchoredPosition away
  /// from the anchors' point under it.
  static UiRect Place(const UiElement& element, const UiRect& parent);

  /// The UiElement that lays `object` out (its first one), or null.
  static const UiElement* LayoutElementOf(const GameObject& object);
  /// `object`'s rectangle when its parent's is `parent`: placed by its UiElement, or the parent's.
  static UiRect ObjectRect(const GameObject& object, const UiRect& parent);
  /// The canvas `object` is drawn on: the nearest Canvas on it or its ancestors. A canvas inside
  /// another is a canvas of its own, laid out from the screen (or its own plane) again.
  static Canvas* CanvasOf(const GameObject& object);
  /// `object`'s rectangle in its canvas's units; none outside a canvas.
  static std::optional<UiRect> LocalRect(const GameObject& object);
  /// `object`'s rectangle on the screen in pixels, y up from the bottom-left; none outside a canvas.
  static std::optional<UiRect> ScreenRect(const GameObject& object);
};

}  // namespace cr
