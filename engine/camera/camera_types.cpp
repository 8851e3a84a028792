/*
 * Registers the camera components with the enum and structs that their fields use. EaseType,
 * CinematicTarget and ShakePreset are each added before the component that holds them.
 */
#include "engine/camera/camera_types.h"

#include "engine/camera/camera_cinematics_2d.h"
#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/camera_shake_2d.h"
#include "engine/camera/speed_zoom_2d.h"
#include "engine/core/type_registry.h"

namespace cr {

void RegisterCameraTypes(TypeRegistry& registry) {
  registry.Add<CameraRig2D>();
  registry.Add<SpeedZoom2D>();
  CR_ENUM(registry, EaseType, Linear, EaseIn, EaseOut, EaseInOut);
  registry.Add<CinematicTarget>();
  registry.Add<CameraCinematics2D>();
  registry.Add<ShakePreset>();
  registry.Add<CameraShake2D>();
}

}  // namespace cr
