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
/// The framed point may lead the targets: by a share of the view (so a tall portrait view puts the
/// targets lower and shows less ground under them) and, at speed, further in the direction they
/// travel.
class CameraRig2D : public Component {
 public:
  CR_COMPONENT(CameraRig2D, Component);

  // Scene fields.
  /// Smoothing time of the follow in seconds (0: locked on).
  float followSmoothness = 0.12f;
  /// Added to the framed point, in world units.
  Vec2 overallOffset{0, 0};
  /// Added to the framed point, in halves of the view's width and height (0.3, 0.25: the targets
  /// sit left of and below the middle, whatever the screen's shape).
  Vec2 viewOffset{0, 0};
  /// How many seconds of the targets' travel the view leads by (0: none).
  float lookAheadTime = 0;
  /// The lead at most, in halves of the view's width (besides making up for the follow's trail).
  float maxLookAhead = 0.35f;
  /// Smoothing time of the lead in seconds.
  float lookAheadSmoothness = 0.6f;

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
  /// Holds the camera where it is, at once, until released (the game is paused): no glide, no zoom.
  void SetHeld(bool held);
  bool IsHeld() const { return held_; }
  /// The current lead in the direction of travel, in world units along x.
  float lookAhead() const { return lookAhead_; }
  /// The framed point's speed over the last frame, in world units per second.
  float CameraSpeed() const { return speed_; }

  void OnLateUpdate() override;

 private:
  void Fade(float deltaTime);
  /// The lead and share-of-view offset for this frame, in world units.
  Vec2 Lead(Vec2 targetsPoint, float deltaTime);
  std::vector<CameraTarget> targets_;
  Vec2 velocity_{0, 0};
  float speed_ = 0;
  bool hadTargets_ = false;
  bool paused_ = false;
  bool held_ = false;
  std::optional<Vec2> lastTargets_;
  float lookAhead_ = 0;
  float lookAheadVelocity_ = 0;
};

}  // namespace cr
