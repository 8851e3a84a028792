#include "engine/camera/camera_types.h"

#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/speed_zoom_2d.h"
#include "engine/core/type_registry.h"

namespace cr {

void RegisterCameraTypes(TypeRegistry& registry) {
  registry.Register<CameraRig2D>("CameraRig2D")
      .Field("followSmoothness", &CameraRig2D::followSmoothness)
      .Field("overallOffset", &CameraRig2D::overallOffset)
      .Method("CenterOnTargets", &CameraRig2D::CenterOnTargets);
  registry.Register<SpeedZoom2D>("SpeedZoom2D")
      .Field("camSpeedForZoomIn", &SpeedZoom2D::camSpeedForZoomIn)
      .Field("camSpeedForZoomOut", &SpeedZoom2D::camSpeedForZoomOut)
      .Field("maxZoomInAmount", &SpeedZoom2D::maxZoomInAmount)
      .Field("maxZoomOutAmount", &SpeedZoom2D::maxZoomOutAmount)
      .Field("zoomSmoothness", &SpeedZoom2D::zoomSmoothness);
}

}  // namespace cr
