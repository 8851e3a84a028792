/*
 * Runs a camera sequence as a small state machine: Glide and Hold for each stop, then one Return.
 * Begin copies the list, records the starting point and view size and pauses the rig; OnLateUpdate
 * drives Advance until Finish or OnDisable releases the rig. Each leg blends from legStart_ and
 * legStartZoom_, so these must be set whenever a new glide or the return begins.
 */
#include "engine/camera/camera_cinematics_2d.h"

#include <algorithm>
#include <any>

#include "engine/camera/camera_rig_2d.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"

namespace cr {
namespace {

Vec2 Flat(const Transform& transform) {
  const Vec3 p = transform.position();
  return {p.x, p.y};
}

// Returns a reference so that ApplyZoom can write through it to whichever setting the projection
// uses.
float& ViewSize(Camera& camera) { return camera.orthographic ? camera.orthographicSize : camera.fieldOfView; }

/// Fraction of a leg of `duration` seconds done after `elapsed`; a leg without length is done at once.
float LegFraction(float elapsed, float duration) { return duration > 0 ? elapsed / duration : 1.0f; }

}  // namespace

void CameraCinematics2D::AddCinematicTarget(Transform& target, float easeInDuration, float holdDuration, float zoom,
                                            EaseType easing, std::string sendMessageName,
                                            std::string sendMessageParam) {
  cinematicTargets.push_back({ObjectRef<Transform>(target), easeInDuration, holdDuration, zoom, easing,
                              std::move(sendMessageName), std::move(sendMessageParam)});
}

// Edits only the scene list; a running sequence plays on from its own copy.
void CameraCinematics2D::RemoveCinematicTarget(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= cinematicTargets.size()) return;
  cinematicTargets.erase(cinematicTargets.begin() + index);
}

void CameraCinematics2D::Play() {
  if (playing_) {
    // A flag, not a count: several calls during one run lead to a single replay.
    playQueued_ = true;
    return;
  }
  Begin();
}

void CameraCinematics2D::Begin() {
  sequence_ = cinematicTargets;
  if (sequence_.empty()) return;
  playing_ = true;
  phase_ = Phase::Glide;
  stop_ = 0;
  elapsed_ = 0;
  sequenceStart_ = legStart_ = Flat(transform());
  legStartZoom_ = zoom_ = 1;
  Camera* camera = GetComponent<Camera>();
  // Zero when there is no Camera, which makes ApplyZoom do nothing.
  baseViewSize_ = camera ? ViewSize(*camera) : 0;
  if (auto* rig = GetComponent<CameraRig2D>()) rig->SetPaused(true);
}

void CameraCinematics2D::OnLateUpdate() {
  if (!playing_ && playQueued_) {
    playQueued_ = false;
    Begin();
  }
  if (playing_) Advance(Time::deltaTime());
}

// Each pass of the loop either stops for this frame or moves on to a later phase or stop, so it
// ends even when all durations are zero. With a glide of 1 s and 1.2 s elapsed, the hold starts
// with 0.2 s already spent.
void CameraCinematics2D::Advance(float deltaTime) {
  elapsed_ += deltaTime;
  Vec2 position = Flat(transform());
  // Legs shorter than the frame hand their leftover time to the next one.
  while (playing_) {
    // Tested before sequence_ is indexed, because stop_ is past its end by now.
    if (phase_ == Phase::Return) {
      const float t = LegFraction(elapsed_, returnDuration);
      const float e = Ease(returnEasing, t);
      // Worked out anew each frame, so the return heads for where the rig's targets are now.
      const Vec2 goal = RigFraming();
      position = legStart_ + (goal - legStart_) * e;
      zoom_ = LerpUnclamped(legStartZoom_, 1, e);
      if (t < 1) break;
      transform().SetPosition({position.x, position.y, transform().position().z});
      Finish();
      return;
    }
    const CinematicTarget& stop = sequence_[stop_];
    const Transform* target = stop.target.Get();
    if (!target) {
      // A target destroyed meanwhile is skipped; the next leg starts from here.
      legStart_ = position;
      legStartZoom_ = zoom_;
      elapsed_ = 0;
      phase_ = ++stop_ < sequence_.size() ? Phase::Glide : Phase::Return;
      continue;
    }
    if (phase_ == Phase::Glide) {
      const float t = LegFraction(elapsed_, stop.easeInDuration);
      const float e = Ease(stop.easing, t);
      position = legStart_ + (Flat(*target) - legStart_) * e;
      zoom_ = LerpUnclamped(legStartZoom_, stop.zoom, e);
      if (t < 1) break;
      // A negative duration counts as zero here; subtracting it would add time to the next leg.
      elapsed_ -= std::max(0.0f, stop.easeInDuration);
      // Changed before the message goes out, and Glide is not entered again for this stop, so the
      // message is sent once.
      phase_ = Phase::Hold;
      if (!stop.sendMessageName.empty())
        target->gameObject().SendMessage(stop.sendMessageName,
                                         stop.sendMessageParam.empty() ? std::any() : std::any(stop.sendMessageParam));
      continue;
    }
    position = Flat(*target);
    zoom_ = stop.zoom;
    if (elapsed_ < stop.holdDuration) break;
    elapsed_ -= std::max(0.0f, stop.holdDuration);
    legStart_ = position;
    legStartZoom_ = zoom_;
    phase_ = ++stop_ < sequence_.size() ? Phase::Glide : Phase::Return;
  }
  transform().SetPosition({position.x, position.y, transform().position().z});
  ApplyZoom(zoom_);
}

Vec2 CameraCinematics2D::RigFraming() const {
  if (const auto* rig = GetComponent<CameraRig2D>())
    if (auto goal = rig->TargetsMidPoint()) return *goal;
  return sequenceStart_;
}

// Always scales from the size stored by Begin, so repeated calls do not compound: a base of 5 at
// zoom 2 gives 2.5. The floor of 0.01 keeps a zero or negative zoom from dividing by zero or
// flipping the view.
void CameraCinematics2D::ApplyZoom(float zoom) {
  Camera* camera = GetComponent<Camera>();
  if (!camera || baseViewSize_ <= 0) return;
  ViewSize(*camera) = baseViewSize_ / std::max(zoom, 0.01f);
}

void CameraCinematics2D::Finish() {
  // Cleared before the listeners run, so a Play from one of them begins at once instead of being
  // queued.
  playing_ = false;
  ApplyZoom(1);
  if (auto* rig = GetComponent<CameraRig2D>()) {
    // Placed while the rig is still paused and after the zoom is reset, since the rig's lead is
    // measured from the camera's view.
    rig->CenterOnTargets();
    rig->SetPaused(false);
  }
  // A copy: a listener may edit the bindings or play again.
  const std::vector<MethodBinding> listeners = onSequenceFinished;
  for (const MethodBinding& listener : listeners) listener.Invoke();
}

void CameraCinematics2D::OnDisable() {
  if (!playing_) return;
  // Switched off mid-sequence: hand the camera back as it was, without a finished call.
  playing_ = false;
  playQueued_ = false;
  ApplyZoom(1);
  if (auto* rig = GetComponent<CameraRig2D>()) rig->SetPaused(false);
}

void CinematicTarget::Bind(StructBuilder<CinematicTarget>& type) {
  CR_FIELDS(type, target, easeInDuration, holdDuration, zoom, easing, sendMessageName, sendMessageParam);
}

void CameraCinematics2D::Bind(TypeBuilder<CameraCinematics2D>& type) {
  CR_FIELDS(type, cinematicTargets, returnDuration, returnEasing, onSequenceFinished);
  CR_METHODS(type, Play, RemoveCinematicTarget);
}

}  // namespace cr
