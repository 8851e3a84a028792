#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// Looks along its local +z axis (world +z when unrotated, so a camera at z = −10 sees the z = 0
/// plane). Screen points are pixels with x to the right and y up from the bottom-left corner; a
/// screen point's z is the depth along the camera's forward axis.
class Camera : public Component {
 public:
  CR_COMPONENT(Camera, Component);

  // Scene fields.
  bool orthographic = true;
  /// Half the view's height in world units (orthographic).
  float orthographicSize = 5.0f;
  /// Orthographic: at least this many world units show across (0: no minimum). On a narrow
  /// screen, portrait above all, the view grows taller rather than cutting the sides off.
  float minimumWidth = 0.0f;
  /// Orthographic: at most this many world units show across (0: no maximum), so that a very wide
  /// screen does not look past the sides of the scenery; the view grows shorter instead. Wins over
  /// minimumWidth.
  float maximumWidth = 0.0f;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  /// The view is at least as wide as on a screen of this width over height (0: no minimum): on a
  /// narrower screen it grows taller instead of cutting the sides off, whatever the field of view
  /// or size is animated to.
  float minimumAspect = 0.0f;
  /// Depths outside near..far are not drawn.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// What the frame is cleared to before anything is drawn.
  Color backgroundColor{0.2f, 0.3f, 0.45f, 1.0f};

  /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
  /// camera on any active object; null when there is none.
  static Camera* Current();

  /// The picture size this camera projects to: Screen's, unless pinned by SetPixelSize.
  int pixelWidth() const;
  int pixelHeight() const;
  /// Pins the picture size (tests and off-screen views); 0×0 follows Screen again.
  void SetPixelSize(int width, int height);
  /// Width over height.
  float aspect() const;

  /// Pixel position (y up) and depth of a world point. Perspective: points behind the camera
  /// come out mirrored and a depth of 0 has no screen position.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The world point at pixel (x, y) and depth z; the exact inverse of WorldToScreenPoint.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// Half the view's extent (width, height) at `depth`, in world units.
  Vec2 HalfExtent(float depth) const;

 private:
  int pinnedWidth_ = 0;
  int pinnedHeight_ = 0;
};

}  // namespace cr
