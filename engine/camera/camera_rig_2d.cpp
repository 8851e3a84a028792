/*
 * Follows a weighted average of targets. Each late update fades the weights, takes the midpoint,
 * adds the lead and smooths the camera's position towards the result, leaving z alone. Fading goes
 * on while the rig is paused or held, so targets added or removed then are still brought up to
 * date. CenterOnTargets takes the same route without the smoothing.
 */
#include "engine/camera/camera_rig_2d.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/move_towards.h"
#include "engine/math/smooth_damp.h"
#include "engine/render/camera.h"

namespace cr {

// Adding a target again updates it in place and cancels a removal under way. It keeps its current
// weight, so it fades on from there instead of starting again at 0.
void CameraRig2D::AddCameraTarget(Transform& target, float horizontalInfluence, float verticalInfluence, float duration,
                                  Vec2 offset) {
  auto it = std::find_if(targets_.begin(), targets_.end(), [&](const CameraTarget& t) { return t.target == &target; });
  if (it == targets_.end()) {
    targets_.push_back(
        {ObjectRef<Transform>(target), horizontalInfluence, verticalInfluence, offset, 0, duration, false});
    // Fetched again because push_back may have moved the storage.
    it = targets_.end() - 1;
  }
  *it = {ObjectRef<Transform>(target), horizontalInfluence, verticalInfluence, offset, it->weight, duration, false};
  if (duration <= 0) it->weight = 1;
}

void CameraRig2D::RemoveCameraTarget(Transform& target, float duration) {
  for (auto it = targets_.begin(); it != targets_.end(); ++it) {
    if (it->target != &target) continue;
    if (duration <= 0) {
      targets_.erase(it);
    } else {
      it->removing = true;
      // The time for a full fade from 1 to 0: a target at weight 0.5 with a duration of 2 is gone
      // after 1 second.
      it->fadeDuration = duration;
    }
    return;
  }
}

void CameraRig2D::RemoveAllCameraTargets(float duration) {
  if (duration <= 0) {
    targets_.clear();
    return;
  }
  for (CameraTarget& t : targets_) {
    t.removing = true;
    t.fadeDuration = duration;
  }
}

// Averages each axis separately: targets at x 0 and 10 with weights 1 and 0.5 meet at 5 / 1.5,
// about 3.3. A lone target is framed exactly at any weight above 0, since the weight cancels out.
std::optional<Vec2> CameraRig2D::TargetsMidPoint() const {
  Vec2 sum{0, 0}, weights{0, 0};
  for (const CameraTarget& t : targets_) {
    const Transform* target = t.target.Get();
    if (!target) continue;
    const Vec3 p = target->position();
    const Vec2 w{t.horizontalInfluence * t.weight, t.verticalInfluence * t.weight};
    sum += Vec2(p.x + t.offset.x, p.y + t.offset.y) * w;
    weights += w;
  }
  if (weights.x <= 0 && weights.y <= 0) return std::nullopt;
  const Vec3 here = transform().position();
  return Vec2(weights.x > 0 ? sum.x / weights.x : here.x, weights.y > 0 ? sum.y / weights.y : here.y) + overallOffset;
}

void CameraRig2D::CenterOnTargets() {
  if (auto goal = TargetsMidPoint()) {
    *goal += Lead(*goal - overallOffset, 0);
    const Vec3 here = transform().position();
    transform().SetPosition({goal->x, goal->y, here.z});
    velocity_ = {0, 0};
  }
}

void CameraRig2D::Fade(float deltaTime) {
  for (CameraTarget& t : targets_) {
    const float step = t.fadeDuration > 0 ? deltaTime / t.fadeDuration : 1.0f;
    t.weight = MoveTowards(t.weight, t.removing ? 0.0f : 1.0f, step);
  }
  // Weight 0 alone is no reason to drop a target, as new ones start there. Destroyed targets go at
  // once, without a fade.
  std::erase_if(targets_, [](const CameraTarget& t) { return !t.target || (t.removing && t.weight <= 0); });
}

// Clears the smoothing on every call, even one that changes nothing, so it is meant for changes of
// state and not for each frame.
void CameraRig2D::SetHeld(bool held) {
  held_ = held;
  velocity_ = {0, 0};
  lookAheadVelocity_ = 0;
  lastTargets_.reset();  // the targets' travel is measured afresh after a hold
}

// A deltaTime of 0, as CenterOnTargets passes, keeps the current lead and only records the
// targets' point.
Vec2 CameraRig2D::Lead(Vec2 targetsPoint, float deltaTime) {
  const Camera* camera = GetComponent<Camera>();
  const Vec2 half = camera ? camera->HalfExtent(std::abs(transform().position().z)) : Vec2(0, 0);
  if (lookAheadTime > 0 && deltaTime > 0) {
    const float travel = lastTargets_ ? (targetsPoint.x - lastTargets_->x) / deltaTime : 0.0f;
    // With half.x 10 the cap is 3.5: travel of 8 a second and a lookAheadTime of 0.5 ask for 4 and
    // get 3.5, then 8 * 0.12 = 0.96 is added outside the cap.
    const float most = maxLookAhead * half.x;
    // The follow's smoothing trails a moving target by about its smoothing time of travel: the lead
    // makes that up, so the targets sit where the lead puts them whatever their speed.
    const float wanted = std::clamp(travel * lookAheadTime, -most, most) + travel * followSmoothness;
    lookAhead_ = SmoothDamp(lookAhead_, wanted, lookAheadVelocity_, lookAheadSmoothness, deltaTime);
  } else if (lookAheadTime <= 0) {
    lookAhead_ = 0;
  }
  lastTargets_ = targetsPoint;
  return viewOffset * half + Vec2(lookAhead_, 0);
}

void CameraRig2D::OnLateUpdate() {
  const float dt = Time::deltaTime();
  Fade(dt);
  std::optional<Vec2> goal = TargetsMidPoint();
  if (paused_ || held_ || !goal) {
    // With no targets this turns false, so the next one to appear is jumped to.
    hadTargets_ = goal.has_value();
    speed_ = 0;
    return;
  }
  *goal += Lead(*goal - overallOffset, dt);
  const Vec3 here = transform().position();
  Vec2 next = *goal;
  // The first frame with something to follow starts on it rather than gliding in from afar.
  if (hadTargets_ && followSmoothness > 0)
    next = SmoothDamp(Vec2(here.x, here.y), *goal, velocity_, followSmoothness, dt);
  hadTargets_ = true;
  // Measured from the step really taken, so a jump onto new targets shows up as a burst of speed.
  speed_ = dt > 0 ? glm::length(next - Vec2(here.x, here.y)) / dt : 0.0f;
  transform().SetPosition({next.x, next.y, here.z});
}

void CameraRig2D::Bind(TypeBuilder<CameraRig2D>& type) {
  CR_FIELDS(type, followSmoothness, overallOffset, viewOffset, lookAheadTime, maxLookAhead, lookAheadSmoothness);
  CR_METHODS(type, CenterOnTargets);
}

}  // namespace cr
