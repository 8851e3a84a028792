#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/input_names.h"

namespace cr {

/// What a player can bind keys and pad inputs to.
enum class ControlAction { Gas, Brake, Recover, Pause };
inline constexpr ControlAction kControlActions[] = {ControlAction::Gas, ControlAction::Brake, ControlAction::Recover,
                                                    ControlAction::Pause};

/// The keys and pad inputs of each action, kept in settings.ini as lists of names:
///
///     key_gas = Right, D            pad_gas = RightTrigger, RightShoulder
///     key_brake = Left, A           pad_brake = LeftTrigger, LeftShoulder
///     key_recover = R               pad_recover = Y
///     key_pause = P                 pad_pause = Start
///
/// (the defaults, for a setting that is missing). Keys are places on the keyboard (KeyCode). Escape
/// and the pad's B and Back pause and go back whatever is bound, as the phone's Back key does.
class ControlBindings {
 public:
  /// "gas", "brake", "recover", "pause": the action's part of its settings keys.
  static std::string_view Name(ControlAction action);
  /// The action of a name Name gives, in any case ("Recover" too); nullopt for others.
  static std::optional<ControlAction> Named(std::string_view name);

  static const std::vector<KeyCode>& Keys(ControlAction action);
  static const std::vector<PadInput>& Pads(ControlAction action);
  /// A bound key or pad button held, or a bound trigger pulled past half way.
  static bool Held(ControlAction action);
  /// One of them went down (a trigger: passed half way) this frame.
  static bool Pressed(ControlAction action);

  /// Makes `key` the action's one key, taking it from any other action; saved at once.
  static void BindKey(ControlAction action, KeyCode key);
  /// Makes `input` the action's one pad input, taking it from any other action; saved at once.
  static void BindPad(ControlAction action, PadInput input);

  /// Reads the bindings from Settings::Current() again (after it was replaced).
  static void Reload();

  /// A settings row is waiting for the key or pad input to bind: what else those keys do (Back
  /// closing the panel, arrows moving the selection) stands back meanwhile.
  static bool capturing();
  static void SetCapturing(bool capturing);
};

}  // namespace cr
