#pragma once
#include "engine/core/component.h"

namespace cr {

/// Zooms the camera out as the framed point moves fast and in as it slows, around the view size the
/// camera started with. Sits next to a CameraRig2D and a Camera; leaves the view size alone while
/// the rig is paused.
class SpeedZoom2D : public Component {
 public:
  CR_COMPONENT(SpeedZoom2D, Component);

  // Scene fields.
  /// Below this camera speed the view zooms in, fully at a standstill.
  float camSpeedForZoomIn = 3;
  /// Above this camera speed the view zooms out, fully at twice the speed.
  float camSpeedForZoomOut = 12;
  /// The view shrinks to at most 1 / this of its size.
  float maxZoomInAmount = 1.2f;
  /// The view grows to at most this times its size.
  float maxZoomOutAmount = 1.5f;
  /// Smoothing time of size changes in seconds.
  float zoomSmoothness = 0.6f;

  /// The view size the speed asks for now, in multiples of the starting size.
  float TargetZoom(float cameraSpeed) const;

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  float baseSize_ = 0;
  float zoom_ = 1;
  float zoomVelocity_ = 0;
};

}  // namespace cr
