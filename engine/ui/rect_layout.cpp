/*
 * Computes an object's rectangle by climbing the transform parents to the object that holds the
 * canvas, then placing each level inside the one above as the recursion returns. LocalRect and
 * ScreenRect share that climb and differ only in the final conversion to pixels. Nothing is
 * cached, so each call works through the whole chain again.
 */
#include "engine/ui/rect_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/ui_element.h"

namespace cr {
namespace {

// `canvas` must sit on `object` or one of its ancestors, as CanvasOf finds it: the climb ends only
// there.
UiRect RectIn(const GameObject& object, const Canvas& canvas, const CanvasSpace& space) {
  if (&object == &canvas.gameObject()) return space.rootRect();
  const Transform* parent = object.transform().parent();
  return RectLayout::ObjectRect(object, RectIn(parent->gameObject(), canvas, space));
}

}  // namespace

UiRect RectLayout::Place(const UiElement& element, const UiRect& parent) {
  const Vec2 from = parent.min + parent.size() * element.anchorMin;
  const Vec2 to = parent.min + parent.size() * element.anchorMax;
  const Vec2 size = (to - from) + element.sizeDelta;
  // With a parent 200 wide from 0 and the default fields, the pivot lands at 100 and the rectangle
  // spans 50 to 150.
  const Vec2 pivotAt = from + (to - from) * element.pivot + element.anchoredPosition;
  const Vec2 min = pivotAt - size * element.pivot;
  if (element.aspectRatio <= 0 || size.x <= 0 || size.y <= 0) return {min, min + size};
  // A 200 by 100 placement with aspect 1 keeps 100 by 100, moved in by 50 on the left.
  const Vec2 kept = size.x / size.y > element.aspectRatio ? Vec2(size.y * element.aspectRatio, size.y)
                                                           : Vec2(size.x, size.x / element.aspectRatio);
  const Vec2 keptMin = min + (size - kept) * 0.5f;
  return {keptMin, keptMin + kept};
}

const UiElement* RectLayout::LayoutElementOf(const GameObject& object) { return object.GetComponent<UiElement>(); }

UiRect RectLayout::ObjectRect(const GameObject& object, const UiRect& parent) {
  const UiElement* element = LayoutElementOf(object);
  return element ? Place(*element, parent) : parent;
}

Canvas* RectLayout::CanvasOf(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

std::optional<UiRect> RectLayout::LocalRect(const GameObject& object) {
  const Canvas* canvas = CanvasOf(object);
  if (!canvas) return std::nullopt;
  return RectIn(object, *canvas, CanvasSpace(*canvas));
}

std::optional<UiRect> RectLayout::ScreenRect(const GameObject& object) {
  const Canvas* canvas = CanvasOf(object);
  if (!canvas) return std::nullopt;
  const CanvasSpace space(*canvas);
  return space.ToScreen(RectIn(object, *canvas, space));
}

}  // namespace cr
