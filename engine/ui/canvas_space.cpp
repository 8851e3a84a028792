/*
 * Works out how canvas units map to screen pixels. The constructor fixes the scale, root rectangle
 * and visibility; for a world canvas ToScreen still reads the transform and camera through raw
 * pointers, so an instance must not outlive either.
 */
#include "engine/ui/canvas_space.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"

namespace cr {

float CanvasSpace::ScaleFactor(const Canvas& canvas, Vec2 screenSize) {
  const Vec2 reference = canvas.referenceResolution;
  // A zero or negative size has no usable logarithm; 1 also keeps the constructor's division by
  // the scale valid.
  if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
  // Blending logarithms makes a screen twice as wide and half as high come out at scale 1 at 0.5.
  const float byWidth = std::log2(screenSize.x / reference.x);
  const float byHeight = std::log2(screenSize.y / reference.y);
  // Reference 1280x720 on a 2560x720 screen gives logarithms 1 and 0; at 0.5 they blend to 0.5, a
  // scale of about 1.41.
  return std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(canvas.matchWidthOrHeight)));
}

CanvasSpace::CanvasSpace(const Canvas& canvas) : canvas_(&canvas) {
  if (canvas.renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    scale_ = ScaleFactor(canvas, screen);
    pixelsPerUnit_ = scale_;
    root_ = {{0, 0}, screen / scale_};
    return;
  }
  overlay_ = false;
  const UiElement* own = RectLayout::LayoutElementOf(canvas.gameObject());
  root_ = own ? RectLayout::Place(*own, UiRect{}) : UiRect{};
  camera_ = Camera::Current();
  if (!camera_) {
    visible_ = false;
    return;
  }
  const Vec2 centre = root_.center();
  const Vec3 seen = camera_->WorldToScreenPoint(canvas.transform().TransformPoint({centre, 0}));
  visible_ = seen.z >= camera_->nearClipPlane && seen.z <= camera_->farClipPlane;
  // Projects one unit upwards from the centre and measures its length. This needs overlay_ and
  // camera_ already set, as ToScreen depends on both.
  pixelsPerUnit_ = glm::length(ToScreen(centre + Vec2(0, 1)) - ToScreen(centre));
}

Vec2 CanvasSpace::ToScreen(Vec2 local) const {
  if (overlay_) return local * scale_;
  if (!camera_) return local;
  return Vec2(camera_->WorldToScreenPoint(canvas_->transform().TransformPoint({local, 0})));
}

UiRect CanvasSpace::ToScreen(const UiRect& local) const {
  // On a turned canvas min and max need not stay the extreme corners, so all four are projected.
  const Vec2 corners[4] = {ToScreen(local.min), ToScreen({local.max.x, local.min.y}), ToScreen(local.max),
                           ToScreen({local.min.x, local.max.y})};
  UiRect bounds{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    bounds.min = glm::min(bounds.min, c);
    bounds.max = glm::max(bounds.max, c);
  }
  return bounds;
}

}  // namespace cr
