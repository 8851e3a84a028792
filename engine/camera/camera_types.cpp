#include "engine/camera/camera_types.h"

#include "engine/camera/camera_cinematics_2d.h"
#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/camera_shake_2d.h"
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

  registry.RegisterEnum<EaseType>({"Linear", "EaseIn", "EaseOut", "EaseInOut"});
  registry.RegisterStruct<CinematicTarget>("CinematicTarget")
      .Field("target", &CinematicTarget::target)
      .Field("easeInDuration", &CinematicTarget::easeInDuration)
      .Field("holdDuration", &CinematicTarget::holdDuration)
      .Field("zoom", &CinematicTarget::zoom)
      .Field("easing", &CinematicTarget::easing)
      .Field("sendMessageName", &CinematicTarget::sendMessageName)
      .Field("sendMessageParam", &CinematicTarget::sendMessageParam);
  registry.Register<CameraCinematics2D>("CameraCinematics2D")
      .Field("cinematicTargets", &CameraCinematics2D::cinematicTargets)
      .Field("returnDuration", &CameraCinematics2D::returnDuration)
      .Field("returnEasing", &CameraCinematics2D::returnEasing)
      .Field("onSequenceFinished", &CameraCinematics2D::onSequenceFinished)
      .Method("Play", &CameraCinematics2D::Play)
      .Method("RemoveCinematicTarget", &CameraCinematics2D::RemoveCinematicTarget);

  registry.RegisterStruct<ShakePreset>("ShakePreset")
      .Field("amplitude", &ShakePreset::amplitude)
      .Field("rotationAmplitude", &ShakePreset::rotationAmplitude)
      .Field("frequency", &ShakePreset::frequency)
      .Field("duration", &ShakePreset::duration);
  registry.Register<CameraShake2D>("CameraShake2D")
      .Field("shakePresets", &CameraShake2D::shakePresets)
      .Field("constantShakePresets", &CameraShake2D::constantShakePresets)
      .Method("Shake", &CameraShake2D::Shake)
      .Method("StartConstantShake", &CameraShake2D::StartConstantShake)
      .Method("StopConstantShake", &CameraShake2D::StopConstantShake);
}

}  // namespace cr
