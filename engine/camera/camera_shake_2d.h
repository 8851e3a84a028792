#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// How one shake moves the camera.
struct ShakePreset {
  CR_STRUCT(ShakePreset);

  /// Largest sideways and vertical offset, in world units.
  Vec2 amplitude{0.3f, 0.3f};
  /// Largest roll about the view axis, in degrees.
  float rotationAmplitude = 0;
  /// Wobbles per second.
  float frequency = 15;
  /// One-off shakes: seconds until it has died away. Constant shakes: seconds to build up to full strength.
  float duration = 0.5f;
};

/// Shakes the camera on top of wherever the rig or a cinematic put it this frame: one-off shakes
/// that die away, and one constant shake that runs until stopped. Presets are picked by index so
/// that animation events can name them. List it after the CameraRig2D and CameraCinematics2D on
/// the camera's object.
class CameraShake2D : public Component {
 public:
  CR_COMPONENT(CameraShake2D, Component);

  // Scene fields.
  std::vector<ShakePreset> shakePresets;
  std::vector<ShakePreset> constantShakePresets;

  /// Plays one-off preset `presetIndex`; shakes that overlap add up. A bad index is logged and ignored.
  void Shake(int presetIndex);
  /// Starts constant preset `presetIndex`, replacing any constant shake. A bad index is logged and ignored.
  void StartConstantShake(int presetIndex);
  /// Fades the constant shake out over `easeOut` seconds (at once for 0).
  void StopConstantShake(float easeOut);
  bool IsShaking() const { return constant_.active || !oneOffs_.empty(); }
  /// The offset and roll applied this frame.
  Vec2 CurrentOffset() const { return offset_; }
  float CurrentRoll() const { return roll_; }

  /// Takes last frame's shake off before the rig and cinematics move the camera.
  void OnUpdate() override;
  /// Puts this frame's shake on.
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  struct Running {
    ShakePreset preset;
    float elapsed = 0;
    /// Decorrelates overlapping shakes.
    float phase = 0;
    bool active = false;
    /// Constant shake: strength it eases out from, and the seconds that takes (0: not stopping).
    float stopFrom = 0;
    float stopDuration = 0;
    float stopElapsed = 0;
  };
  static Vec3 Sample(const Running& shake, float strength);
  float ConstantStrength() const;
  void RemoveApplied();

  std::vector<Running> oneOffs_;
  Running constant_;
  float nextPhase_ = 0;
  Vec2 offset_{0, 0};
  float roll_ = 0;
  /// The pose before the shake went on, and the pose it left: when nobody moved the camera
  /// since, taking the shake off restores the first exactly.
  Vec3 restPosition_{0, 0, 0};
  Quat restRotation_{1, 0, 0, 0};
  Vec3 shakenPosition_{0, 0, 0};
  Quat shakenRotation_{1, 0, 0, 0};
  bool applied_ = false;
};

}  // namespace cr
