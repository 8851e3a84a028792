#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// One thing the camera frames, with its pull on each axis. Its pull fades in or out over a
/// duration so that adding or removing a target glides instead of jumping.
struct CameraTarget {
  ObjectRef<Transform> target;
  float horizontalInfluence = 1;
  float verticalInfluence = 1;
  Vec2 offset{0, 0};
  /// 0..1: how far the target has faded in.
  float weight = 0;
  float fadeDuration = 0;
  bool removing = false;
};

/// Keeps the camera on the weighted middle of its targets, smoothed. Sits on the camera's object.
class CameraRig2D : public Component {
 public:
  CR_COMPONENT(CameraRig2D, Component);

  // Scene fields.
  /// Smoothing time of the follow in seconds (0: locked on).
  float followSmoothness = 0.12f;
  /// Added to the framed point, in world units.
  Vec2 overallOffset{0, 0};

  void AddCameraTarget(Transform& target, float horizontalInfluence = 1, float verticalInfluence = 1,

                       // Run-time state.
                       float duration = 0, Vec2 offset = {0, 0});
  void RemoveCameraTarget(Transform& target, float duration = 0);
  void RemoveAllCameraTargets(float duration = 0);
  const std::vector<CameraTarget>& targets() const { return targets_; }
  /// The point the targets pull the camera to, or nullopt with none.
  std::optional<Vec2> TargetsMidPoint() const;
  /// Moves the camera there at once (no smoothing).
  void CenterOnTargets();
  /// Stops following while something else (a cinematic) drives the camera.
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }
  /// The framed point's speed over the last frame, in world units per second.
  float CameraSpeed() const { return speed_; }

  void OnLateUpdate() override;

 private:
  void Fade(float deltaTime);
  std::vector<CameraTarget> targets_;
  Vec2 velocity_{0, 0};
  float speed_ = 0;
  bool hadTargets_ = false;
  bool paused_ = false;
};

}  // namespace cr
