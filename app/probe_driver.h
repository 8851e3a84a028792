#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/input_frame_builder.h"
#include "engine/input/input_source.h"

namespace cr {

/// Drivers without a plan that stand in for players who do not read the level, so that a level
/// can be held to how hard it is meant to be (`--probe NAME`, and the level tests):
/// - gas: holds gas from the first frame to the last;
/// - gas-release: holds gas and lets go now and then, always in the same rhythm;
/// - random: gas, brake, both or neither for random spells, and a tap on the recovery button
///   some moments after it shows (`--seed` picks the run).
class ProbeDriver : public InputSource {
 public:
  enum class Kind { Gas, GasAndRelease, Random };

  explicit ProbeDriver(Kind kind, std::uint64_t seed = 0);
  /// "gas", "gas-release" or "random"; nothing for another name.
  static std::optional<Kind> KindNamed(std::string_view name);

  InputFrame NextFrame() override;
  /// In a window, the devices are still read for closing it.
  void ListenForQuit(InputSource* devices) { devices_ = devices; }

 private:
  enum Pedals : unsigned { kNone = 0, kGas = 1, kBrake = 2 };

  /// The pedals held for the next frame, and for how many frames after it.
  unsigned NextSpell();
  void HoldPedals(unsigned pedals);
  /// Taps the recovery button a random moment after it shows (random driver only).
  void TapRecoveryWhenOffered();
  /// Uniform in [0, 1), from the driver's own generator: the game's random numbers stay untouched.
  float Uniform();

  Kind kind_;
  std::uint64_t state_;
  InputFrameBuilder builder_;
  unsigned held_ = kNone;
  int spellLeft_ = 0;
  int spellIndex_ = 0;
  /// Frames until the offered recovery is tapped, and until the finger lifts; -1 when idle.
  int tapIn_ = -1;
  int liftIn_ = -1;
  Vec2 tapAt_{0, 0};
  InputSource* devices_ = nullptr;
};

}  // namespace cr
