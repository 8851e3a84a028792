/*
 * Produces input frames without looking at the track: a countdown holds one choice of pedals, and
 * when it runs out the driver's kind picks the next. The random kind also watches the recovery
 * button and plays a touch on it. Spells and tap delays draw from one generator, so adding or
 * reordering draws changes the run a seed gives. Durations are counted in calls, so NextFrame
 * belongs once in each game frame.
 */
#include "app/probe_driver.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"
#include "game/level/hud.h"

namespace cr {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr std::int64_t kFinger = 1;

/// Gas and let-go spells in seconds, played in turn: long and short holds, short and long gaps.
constexpr std::array<float, 8> kGasAndRelease{2.4f, 0.6f, 3.6f, 1.0f, 1.6f, 0.4f, 4.4f, 1.4f};

// Adding a half rounds to the nearest frame, so a product just under a whole number does not lose
// one.
int Frames(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

}  // namespace

ProbeDriver::ProbeDriver(Kind kind, std::uint64_t seed) : kind_(kind), state_(seed) {}

std::optional<ProbeDriver::Kind> ProbeDriver::KindNamed(std::string_view name) {
  if (name == "gas") return Kind::Gas;
  if (name == "gas-release") return Kind::GasAndRelease;
  if (name == "random") return Kind::Random;
  return std::nullopt;
}

float ProbeDriver::Uniform() {
  // SplitMix64: small, and the same numbers everywhere.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

unsigned ProbeDriver::NextSpell() {
  switch (kind_) {
    case Kind::Gas:
      // At 60 frames a second this lasts about 207 days.
      spellLeft_ = 1 << 30;
      return kGas;
    case Kind::GasAndRelease: {
      const int index = spellIndex_++ % static_cast<int>(kGasAndRelease.size());
      spellLeft_ = Frames(kGasAndRelease[static_cast<std::size_t>(index)]);
      // Even entries press and odd ones release; the table's even length keeps them alternating
      // when it wraps.
      return index % 2 == 0 ? kGas : kNone;
    }
    case Kind::Random:
      break;
  }
  // Mostly forward, as anyone playing would be, with enough braking, backing and coasting to
  // find every place a rover can end up in.
  spellLeft_ = Frames(0.2f + 2.3f * Uniform());
  const float pick = Uniform();
  if (pick < 0.55f) return kGas;
  if (pick < 0.75f) return kNone;
  if (pick < 0.95f) return kBrake;
  return kGas | kBrake;
}

void ProbeDriver::HoldPedals(unsigned pedals) {
  for (const auto& [pedal, key] : {std::pair{kGas, KeyCode::RightArrow}, std::pair{kBrake, KeyCode::LeftArrow}}) {
    // Sends changes only: going from gas to gas with brake presses just the left arrow.
    if ((pedals & pedal) && !(held_ & pedal)) builder_.KeyDown(key);
    if (!(pedals & pedal) && (held_ & pedal)) builder_.KeyUp(key);
  }
  held_ = pedals;
}

void ProbeDriver::TapRecoveryWhenOffered() {
  if (liftIn_ >= 0) {
    // Set to 1 at touch-down, this lifts the finger two frames later, even if the button has
    // vanished by then.
    if (liftIn_-- == 0) builder_.TouchUp(kFinger, tapAt_);
    return;
  }
  const HUD* hud = Runtime::Current().FindObjectOfType<HUD>();
  const Button* button = hud ? hud->recoveryButton.Get() : nullptr;
  if (!button || !button->gameObject().activeInHierarchy()) {
    tapIn_ = -1;
    return;
  }
  // Drawn once per wait, from 18 to 138 frames; hiding the button cancels it.
  if (tapIn_ < 0) tapIn_ = Frames(0.3f + 2.0f * Uniform());
  if (tapIn_-- > 0) return;
  if (const auto rect = RectLayout::ScreenRect(button->gameObject())) {
    tapAt_ = rect->center();
    builder_.TouchDown(kFinger, tapAt_);
    liftIn_ = 1;
  }
}

InputFrame ProbeDriver::NextFrame() {
  // The frame that picks a spell is not counted, so a spell of 24 spans 25 frames.
  if (spellLeft_-- <= 0) HoldPedals(NextSpell());
  if (kind_ == Kind::Random) TapRecoveryWhenOffered();
  InputFrame frame = builder_.Finish();
  if (devices_) frame.quitRequested = devices_->NextFrame().quitRequested;
  return frame;
}

}  // namespace cr
