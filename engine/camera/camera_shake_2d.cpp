#include "engine/camera/camera_shake_2d.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/quaternions.h"
#include "engine/math/scalar.h"

namespace cr {
namespace {

/// Smooth, irregular wobble in −1..1: two sines at a non-harmonic ratio.
float Wobble(float cycles, float phase) {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  // The factors 0.6 and 0.4 add up to 1, which keeps the sum within -1..1.
  return 0.6f * std::sin(kTau * cycles + phase) + 0.4f * std::sin(kTau * 1.93f * cycles + 2.3f * phase);
}

const ShakePreset* Preset(const std::vector<ShakePreset>& presets, int index, const char* kind) {
  if (index >= 0 && static_cast<std::size_t>(index) < presets.size()) return &presets[static_cast<std::size_t>(index)];
  Log::Warning(std::string("CameraShake2D: no ") + kind + " preset " + std::to_string(index));
  return nullptr;
}

}  // namespace

void CameraShake2D::Shake(int presetIndex) {
  const ShakePreset* preset = Preset(shakePresets, presetIndex, "shake");
  // A one-off needs a positive duration because OnLateUpdate divides by it.
  if (!preset || preset->duration <= 0) return;
  // Moves on with each start, so two shakes from the same preset do not wobble in step.
  nextPhase_ += 1.7f;
  oneOffs_.push_back({*preset, 0, nextPhase_, true});
}

void CameraShake2D::StartConstantShake(int presetIndex) {
  const ShakePreset* preset = Preset(constantShakePresets, presetIndex, "constant shake");
  if (!preset) return;
  nextPhase_ += 1.7f;
  // Replaces the whole state: the build-up starts again from 0 and any stop in progress is
  // forgotten.
  constant_ = {*preset, 0, nextPhase_, true};
}

void CameraShake2D::StopConstantShake(float easeOut) {
  if (!constant_.active) return;
  if (easeOut <= 0) {
    constant_.active = false;
    return;
  }
  // Must be read before stopDuration is set, since ConstantStrength switches to the fade-out
  // formula then. A shake with a 2 s build-up stopped after 0.5 s fades from 0.25, not from full
  // strength.
  constant_.stopFrom = ConstantStrength();
  constant_.stopDuration = easeOut;
  constant_.stopElapsed = 0;
}

float CameraShake2D::ConstantStrength() const {
  if (!constant_.active) return 0;
  if (constant_.stopDuration > 0)
    return constant_.stopFrom * (1 - Clamp01(constant_.stopElapsed / constant_.stopDuration));
  return constant_.preset.duration > 0 ? Clamp01(constant_.elapsed / constant_.preset.duration) : 1.0f;
}

// Packs the sideways offset, vertical offset and roll into x, y and z. The added phases keep the
// three from moving in step.
Vec3 CameraShake2D::Sample(const Running& shake, float strength) {
  const float cycles = shake.elapsed * shake.preset.frequency;
  return Vec3(shake.preset.amplitude.x * Wobble(cycles, shake.phase),
              shake.preset.amplitude.y * Wobble(cycles, shake.phase + 1.1f),
              shake.preset.rotationAmplitude * Wobble(cycles, shake.phase + 2.6f)) *
         strength;
}

void CameraShake2D::RemoveApplied() {
  if (!applied_) return;
  applied_ = false;
  // Whoever placed the camera since (the rig, a cinematic) has already taken the shake off.
  if (transform().position() == shakenPosition_) transform().SetPosition(restPosition_);
  // Checked apart from the position: a rig that has only moved the camera leaves the roll to be
  // undone here.
  if (transform().rotation() == shakenRotation_) transform().SetRotation(restRotation_);
  offset_ = {0, 0};
  roll_ = 0;
}

void CameraShake2D::OnUpdate() { RemoveApplied(); }

void CameraShake2D::OnLateUpdate() {
  // Does nothing if OnUpdate has already removed the shake; otherwise it keeps the new one from
  // being stacked on the old.
  RemoveApplied();
  const float dt = Time::deltaTime();
  Vec3 sum{0, 0, 0};
  for (Running& shake : oneOffs_) {
    shake.elapsed += dt;
    // Squared below, so the shake drops quickly at first: halfway through it is at a quarter of
    // its strength.
    const float left = 1 - Clamp01(shake.elapsed / shake.preset.duration);
    sum += Sample(shake, left * left);
  }
  std::erase_if(oneOffs_, [](const Running& shake) { return shake.elapsed >= shake.preset.duration; });
  if (constant_.active) {
    constant_.elapsed += dt;
    if (constant_.stopDuration > 0) constant_.stopElapsed += dt;
    sum += Sample(constant_, ConstantStrength());
    if (constant_.stopDuration > 0 && constant_.stopElapsed >= constant_.stopDuration) constant_.active = false;
  }
  if (sum == Vec3(0, 0, 0)) return;
  offset_ = {sum.x, sum.y};
  roll_ = sum.z;
  restPosition_ = transform().position();
  restRotation_ = transform().rotation();
  transform().SetPosition(restPosition_ + Vec3(offset_, 0));
  if (roll_ != 0) transform().SetRotation(AngleAxis(roll_, {0, 0, 1}) * restRotation_);
  // Read back from the transform, because RemoveApplied compares for exact equality with what the
  // transform returns.
  shakenPosition_ = transform().position();
  shakenRotation_ = transform().rotation();
  applied_ = true;
}

// Only the pose is restored. Running shakes keep their clocks and go on from there if late updates
// resume.
void CameraShake2D::OnDisable() { RemoveApplied(); }

void ShakePreset::Bind(StructBuilder<ShakePreset>& type) {
  CR_FIELDS(type, amplitude, rotationAmplitude, frequency, duration);
}

void CameraShake2D::Bind(TypeBuilder<CameraShake2D>& type) {
  CR_FIELDS(type, shakePresets, constantShakePresets);
  CR_METHODS(type, Shake, StartConstantShake, StopConstantShake);
}

}  // namespace cr
