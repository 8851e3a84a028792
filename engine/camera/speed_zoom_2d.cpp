#include "engine/camera/speed_zoom_2d.h"

#include <algorithm>

#include "engine/camera/camera_rig_2d.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/scalar.h"
#include "engine/math/smooth_damp.h"
#include "engine/render/camera.h"

namespace cr {

// Returns a factor on the view size, so below 1 is closer. With a zoom-in speed of 2 and an amount
// of 1.5, speed 0.5 gives t = 0.75 and 1 / 1.375, about 0.73. Zooming out reaches its full amount
// at twice its threshold.
float SpeedZoom2D::TargetZoom(float cameraSpeed) const {
  if (cameraSpeed < camSpeedForZoomIn && camSpeedForZoomIn > 0) {
    const float t = 1 - cameraSpeed / camSpeedForZoomIn;
    return 1 / Lerp(1, std::max(1.0f, maxZoomInAmount), t);
  }
  if (cameraSpeed > camSpeedForZoomOut && camSpeedForZoomOut > 0) {
    const float t = (cameraSpeed - camSpeedForZoomOut) / camSpeedForZoomOut;
    return Lerp(1, std::max(1.0f, maxZoomOutAmount), t);
  }
  return 1;
}

void SpeedZoom2D::OnStart() {
  if (auto* camera = GetComponent<Camera>())
    baseSize_ = camera->orthographic ? camera->orthographicSize : camera->fieldOfView;
}

void SpeedZoom2D::OnLateUpdate() {
  auto* camera = GetComponent<Camera>();
  auto* rig = GetComponent<CameraRig2D>();
  // A paused rig hands the view to whatever drives the camera meanwhile (a cinematic's zoom); a
  // held one keeps it as it is.
  if (!camera || !rig || rig->IsPaused() || rig->IsHeld() || baseSize_ <= 0) return;
  zoom_ = SmoothDamp(zoom_, TargetZoom(rig->CameraSpeed()), zoomVelocity_, zoomSmoothness, Time::deltaTime());
  (camera->orthographic ? camera->orthographicSize : camera->fieldOfView) = baseSize_ * zoom_;
}

void SpeedZoom2D::Bind(TypeBuilder<SpeedZoom2D>& type) {
  CR_FIELDS(type, camSpeedForZoomIn, camSpeedForZoomOut, maxZoomInAmount, maxZoomOutAmount, zoomSmoothness);
}

}  // namespace cr
