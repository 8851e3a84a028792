#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/gamepad_button.h"
#include "engine/input/key_code.h"

namespace cr {

/// A pad control a player can bind: a button, or a trigger pulled past half way.
struct PadInput {
  enum class Kind { Button, Trigger };
  Kind kind = Kind::Button;
  GamepadButton button = GamepadButton::A;
  /// LeftTrigger or RightTrigger.
  GamepadAxis trigger = GamepadAxis::LeftTrigger;

  static PadInput Button(GamepadButton b) { return {Kind::Button, b, GamepadAxis::LeftTrigger}; }
  static PadInput Trigger(GamepadAxis axis) { return {Kind::Trigger, GamepadButton::A, axis}; }
  friend bool operator==(const PadInput&, const PadInput&) = default;
};

/// The stable name of a key, as settings files write it: the enumerator's name ("A", "Space",
/// "Keypad4"), except the arrows, which are "Up", "Down", "Left" and "Right". Empty for None.
std::string_view KeyName(KeyCode key);
/// The key of a name KeyName gives, in any case; nullopt for any other text.
std::optional<KeyCode> KeyNamed(std::string_view name);

/// "A", "Start", "DPadLeft", ..., "LeftTrigger", "RightTrigger".
std::string_view PadInputName(PadInput input);
std::optional<PadInput> PadInputNamed(std::string_view name);

/// A pad input as pads print it, short enough for a button: "A", "Start", "LB", "RT", "D-pad ←".
std::string_view PadInputLabel(PadInput input);

/// What the key at this place is labelled on the keyboard layout in use ("Q" for A on AZERTY), as
/// the platform names it; the stable name where it has none.
std::string KeyLabel(KeyCode key);
/// KeyLabel short enough for a key cap: "Esc", "Enter", and the arrows drawn as "←".
std::string KeyCapLabel(KeyCode key);

}  // namespace cr
