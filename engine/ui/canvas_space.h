#pragma once
#include "engine/math/types.h"
#include "engine/ui/ui_rect.h"

namespace cr {

class Camera;
class Canvas;

/// How one canvas's units land on the screen, worked out once per frame.
///
/// Overlay canvases span the screen (Screen's size); a canvas unit is `scaleFactor` pixels, so a
/// layout made for `referenceResolution` keeps its proportions: the scale follows the width, the
/// height, or a blend of the two on a logarithmic scale, by `matchWidthOrHeight`.
///
/// World-space canvases lie in the canvas object's local XY plane (its transform moves, turns and
/// scales them) and are seen through Camera::main. Their own rectangle is that of a UiElement on
/// the canvas object, placed around the object's origin, or an empty one at the origin.
class CanvasSpace {
 public:
  explicit CanvasSpace(const Canvas& canvas);

  /// Pixels per canvas unit of an overlay canvas on a screen of `screenSize` pixels.
  static float ScaleFactor(const Canvas& canvas, Vec2 screenSize);

  /// The canvas's own rectangle, in canvas units.
  const UiRect& rootRect() const { return root_; }
  /// A canvas point on the screen, pixels with y up.
  Vec2 ToScreen(Vec2 local) const;
  /// The rectangle's screen bounds (exact for overlays and unturned world canvases).
  UiRect ToScreen(const UiRect& local) const;
  /// Screen pixels per canvas unit (world canvases: measured across the canvas's rectangle).
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// False for a world-space canvas with no camera or outside its depth range.
  bool visible() const { return visible_; }
  bool overlay() const { return overlay_; }

 private:
  const Canvas* canvas_;
  const Camera* camera_ = nullptr;
  bool overlay_ = true;
  UiRect root_;
  float scale_ = 1;
  float pixelsPerUnit_ = 1;
  bool visible_ = true;
};

}  // namespace cr
