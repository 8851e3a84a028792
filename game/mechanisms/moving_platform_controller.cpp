/*
 * Shuttles a platform body between two marker positions. OnCreate finds the child objects, copies
 * the marker positions and sets the starting velocity; a trigger event with value 1 then sets a
 * flag that OnPhysicsStep tests before moving anything. From there the direction lives purely in
 * the sign of currentAxis_, which a step flips at a limit and the next step reads. OnDrawGuides
 * draws the limits and the collider and changes no state.
 */
#include "game/mechanisms/moving_platform_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/guides.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr {

namespace {

// The corners run round the box in order, so each line joins neighbours; at i = 3 the modulo wraps
// to corner 0 and closes the outline.
void AddWireBox(Guides& guides, Vec2 centre, Vec2 size, Color color) {
  const Vec2 h = size * 0.5f;
  const Vec3 corners[] = {{centre.x - h.x, centre.y - h.y, 0},
                          {centre.x + h.x, centre.y - h.y, 0},
                          {centre.x + h.x, centre.y + h.y, 0},
                          {centre.x - h.x, centre.y + h.y, 0}};
  for (int i = 0; i < 4; ++i) guides.AddLine(corners[i], corners[(i + 1) % 4], color);
}

Vec2 XY(Vec3 v) { return {v.x, v.y}; }

}  // namespace

void MovingPlatformController::OnCreate() {
  // Speed is read here once, so changing it later has no effect on a platform already created.
  currentAxis_ = {horizontal ? -speed : 0.0f, vertical ? speed : 0.0f};
  Transform& root = transform();
  minLimit_.Reset(root.Find("minLimitPosition"));
  maxLimit_.Reset(root.Find("maxLimitPosition"));
  platformTransform_.Reset(root.Find("Platform"));
  // The limits are read once: moving the markers later changes nothing.
  if (minLimit_) minPosition_ = XY(minLimit_->position());
  // A missing marker leaves its limit at (0, 0), and OnPhysicsStep still clamps to it.
  if (maxLimit_) maxPosition_ = XY(maxLimit_->position());
  if (platformTransform_) {
    platformBody_.Reset(platformTransform_->gameObject().GetComponent<Rigidbody2D>());
    boxCollider_.Reset(platformTransform_->gameObject().GetComponent<BoxCollider2D>());
  }
  isActivated_ = false;
}

// Other values are ignored, so a release does not halt a platform that a press has started.
void MovingPlatformController::DidReceiveTriggerWithParams(const InteractableObjectMetaData& params) {
  if (params.value == 1) isActivated_ = true;
}

void MovingPlatformController::OnPhysicsStep() {
  if (!isActivated_ || !platformBody_ || !boxCollider_) return;
  const float dt = Time::deltaTime();
  Vec2 position = platformBody_->position();
  // std::clamp needs the minimum marker left of (or, for y, below) the maximum. With speed 2, a
  // step of 0.02 s and a maximum of 10, 9.98 becomes 10.02 and is cut to 10.
  if (horizontal) position.x = std::clamp(position.x + currentAxis_.x * dt, minPosition_.x, maxPosition_.x);
  if (vertical) position.y = std::clamp(position.y + currentAxis_.y * dt, minPosition_.y, maxPosition_.y);
  platformBody_->MovePosition(position);

  if (horizontal) {
    const Bounds2D bounds = boxCollider_->bounds();
    // Testing the direction as well as the edge keeps a platform still touching the limit from
    // flipping back on the next step. A box reaching 1.5 either side of its pivot turns at x = 8.5
    // for a maximum of 10.
    if (currentAxis_.x > 0 && bounds.max.x >= maxPosition_.x) currentAxis_.x = -currentAxis_.x;
    if (currentAxis_.x < 0 && bounds.min.x <= minPosition_.x) currentAxis_.x = -currentAxis_.x;
  }
  if (vertical) {
    // The pivot can get no further than the limit because of the clamp, so equality has to count
    // as arrival.
    const float y = platformBody_->position().y;
    if (currentAxis_.y > 0 && y >= maxPosition_.y) currentAxis_.y = -currentAxis_.y;
    if (currentAxis_.y < 0 && y <= minPosition_.y) currentAxis_.y = -currentAxis_.y;
  }
}

void MovingPlatformController::OnDrawGuides(Guides& guides) {
  if (!platformTransform_) return;
  const Vec2 size = XY(platformTransform_->localScale());
  // Drawn from the marker's present position, not the stored limit, so a marker moved during play
  // shifts its box but not the turning point.
  if (minLimit_) AddWireBox(guides, XY(minLimit_->position()), size, {1, 0, 0, 1});
  if (maxLimit_) AddWireBox(guides, XY(maxLimit_->position()), size, {0, 1, 0, 1});
  if (boxCollider_) {
    const Bounds2D bounds = boxCollider_->bounds();
    AddWireBox(guides, bounds.center(), bounds.size(), {1, 0.92156863f, 0.015686275f, 1});
  }
}

void MovingPlatformController::Bind(TypeBuilder<MovingPlatformController>& type) {
  CR_FIELDS(type, vertical, horizontal, speed);
  CR_METHODS(type, DidReceiveTriggerWithParams, Activate, Deactivate);
}

}  // namespace cr
