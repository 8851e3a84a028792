#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {
namespace {

/// Below the body's centre, the ground the rover stands on is within this.
constexpr float kGroundProbe = 2.5f;

/// What a player does without notes: gas, easing off on a rearing nose, tilting level in the air.
AutopilotPlan::Pedal Instinct(const VehiclePhysics& vehicle) {
  using Pedal = AutopilotPlan::Pedal;
  const float angle = vehicle.GetRotation();  // 0 upright, small positive nose-up
  const float nose = angle > 180 ? angle - 360 : angle;
  if (!vehicle.MissionStarted()) return Pedal::Gas;
  if (vehicle.IsGrounded()) {
    // Ease off when the nose rears up on the ground, so it does not flip over backwards.
    return nose > 35 ? Pedal::None : Pedal::Gas;
  }
  if (nose > 12) return Pedal::Brake;  // brake tilts the nose down
  if (nose < -12) return Pedal::Gas;   // gas lifts it
  return Pedal::None;
}

void SetHeld(ButtonStates<KeyCode>& keys, const ButtonStates<KeyCode>& before, std::vector<KeyCode> held) {
  std::sort(held.begin(), held.end());
  keys.held = held;
  keys.pressed.clear();
  keys.released.clear();
  for (KeyCode k : held)
    if (!before.IsHeld(k)) keys.pressed.push_back(k);
  for (KeyCode k : before.held)
    if (!std::binary_search(held.begin(), held.end(), k)) keys.released.push_back(k);
}

/// The velocity of what the rover stands on: a moving platform's, or nothing for the ground.
Vec2 GroundVelocity(const VehiclePhysics& vehicle) {
  const unsigned ground = (1u << Layers::NameToLayer("Track")) | (1u << Layers::NameToLayer("Interactable"));
  const auto hit = Physics2D::Raycast(Vec2(vehicle.transform().position()), {0, -1}, kGroundProbe, ground);
  return hit && hit->rigidbody ? hit->rigidbody->velocity() : Vec2(0, 0);
}

constexpr int kFramesPerSecond = 60;
// Rolling along slower than this counts as stopped for a wait (riding a lift up does not count).
constexpr float kStopped = 0.3f;

}  // namespace

void Autopilot::SetPlan(AutopilotPlan plan) {
  plan_ = std::move(plan);
  waited_.assign(plan_.rules.size(), 0);
  done_.assign(plan_.rules.size(), false);
  entered_.assign(plan_.rules.size(), false);
}

AutopilotPlan::Pedal Autopilot::Choose(const VehiclePhysics& vehicle) {
  const Pedal instinct = Instinct(vehicle);
  if (!vehicle.MissionStarted() || !vehicle.IsGrounded()) return instinct;
  const float x = vehicle.transform().position().x;
  const float y = vehicle.transform().position().y;
  const auto* body = vehicle.gameObject().GetComponent<Rigidbody2D>();
  const Vec2 velocity = body ? body->velocity() : Vec2(0, 0);
  // A once-only stretch is over as soon as the vehicle is off it again, whichever rule drives.
  for (std::size_t i = 0; i < plan_.rules.size(); ++i) {
    const AutopilotPlan::Rule& rule = plan_.rules[i];
    if (!rule.once || done_[i] || !rule.HoldsAt(y)) continue;
    const bool onStretch = x >= rule.from && x <= rule.to;
    if (onStretch) entered_[i] = true;
    if (!onStretch && entered_[i]) done_[i] = true;
  }
  for (std::size_t i = 0; i < plan_.rules.size(); ++i) {
    const AutopilotPlan::Rule& rule = plan_.rules[i];
    if (!rule.HoldsAt(y)) continue;
    const Vec2 own = rule.relative ? velocity - GroundVelocity(vehicle) : velocity;
    // On a platform, only going forward on it counts: falling behind it asks for gas.
    const float speed = rule.relative ? own.x : glm::length(own);
    if (rule.wait || rule.untilHeight) {
      if (done_[i] || x < rule.from) continue;
      if (std::abs(own.x) > kStopped && waited_[i] == 0) return Pedal::Brake;
      ++waited_[i];
      const bool waitedLongEnough = !rule.wait || waited_[i] >= static_cast<int>(*rule.wait * kFramesPerSecond);
      const bool highEnough = !rule.untilHeight || vehicle.transform().position().y >= *rule.untilHeight;
      if (waitedLongEnough && highEnough) done_[i] = true;
      return Pedal::None;
    }
    if (done_[i] || x < rule.from || x > rule.to) continue;
    if (rule.pedal) return *rule.pedal;
    if (rule.maxSpeed) {
      if (speed > *rule.maxSpeed + 1.0f) return Pedal::Brake;
      return speed > *rule.maxSpeed ? Pedal::None : instinct;
    }
  }
  return instinct;
}

InputFrame Autopilot::NextFrame() {
  InputFrame frame;
  std::vector<KeyCode> held;
  if (auto* vehicle = Runtime::Current().FindObjectOfType<VehiclePhysics>(); vehicle && vehicle->isActiveAndEnabled()) {
    switch (Choose(*vehicle)) {
      case Pedal::Gas:
        held.push_back(KeyCode::RightArrow);
        break;
      case Pedal::Brake:
        held.push_back(KeyCode::LeftArrow);
        break;
      case Pedal::None:
        break;
    }
  }
  SetHeld(frame.keys, previous_.keys, held);
  previous_ = frame;
  if (devices_) frame.quitRequested = devices_->NextFrame().quitRequested;
  return frame;
}

}  // namespace cr
