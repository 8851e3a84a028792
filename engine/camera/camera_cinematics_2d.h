#pragma once
#include <string>
#include <vector>

#include "engine/camera/easing.h"
#include "engine/core/component.h"
#include "engine/core/method_binding.h"
#include "engine/math/types.h"

namespace cr {

/// One stop of a cinematic sequence: the camera glides to the target, then holds on it.
struct CinematicTarget {
  CR_STRUCT(CinematicTarget);

  ObjectRef<Transform> target;
  /// Seconds the glide to the target takes.
  float easeInDuration = 1;
  /// Seconds the camera stays on the target (following it if it moves).
  float holdDuration = 1;
  /// Magnification at the target: 1 keeps the view size, 2 shows half as much.
  float zoom = 1;
  EaseType easing = EaseType::EaseOut;
  /// Sent by name to the target's object when the camera arrives; empty sends nothing.
  std::string sendMessageName;
  /// The message's text argument; empty sends the message without one.
  std::string sendMessageParam;
};

/// Flies the camera through a list of targets and back to what the CameraRig2D frames, while the
/// rig's follow is frozen. Sits next to a CameraRig2D (and, for zooming, a Camera); list it after
/// them on the object.
class CameraCinematics2D : public Component {
 public:
  CR_COMPONENT(CameraCinematics2D, Component);

  // Scene fields.
  std::vector<CinematicTarget> cinematicTargets;
  /// Seconds the glide back to the rig's framing takes after the last target.
  float returnDuration = 1;
  EaseType returnEasing = EaseType::EaseInOut;
  /// Called when a sequence has returned and the rig follows again.
  std::vector<MethodBinding> onSequenceFinished;

  /// Appends a stop to the list.
  void AddCinematicTarget(Transform& target, float easeInDuration, float holdDuration, float zoom, EaseType easing,
                          std::string sendMessageName, std::string sendMessageParam);
  /// Removes the stop at `index`; an index past the end is ignored.
  void RemoveCinematicTarget(int index);
  /// Plays the list as it is now, stop by stop, then returns. A Play asked for while a sequence
  /// runs plays again (with the list as it is then) right after it finishes. An empty list plays nothing.
  void Play();
  bool IsPlaying() const { return playing_; }

  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  enum class Phase { Glide, Hold, Return };
  void Begin();
  void Finish();
  void Advance(float deltaTime);
  /// Where the rig would put the camera now; where the sequence began when it frames nothing.
  Vec2 RigFraming() const;
  void ApplyZoom(float zoom);

  std::vector<CinematicTarget> sequence_;
  bool playing_ = false;
  bool playQueued_ = false;
  Phase phase_ = Phase::Glide;
  std::size_t stop_ = 0;
  float elapsed_ = 0;
  Vec2 legStart_{0, 0};
  float legStartZoom_ = 1;
  Vec2 sequenceStart_{0, 0};
  float baseViewSize_ = 0;
  float zoom_ = 1;
};

}  // namespace cr
