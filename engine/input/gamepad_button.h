#pragma once

namespace cr {

/// Buttons of a game controller, by their place on a standard pad (A at the bottom of the four).
/// The numbers are stored in recorded input: only append.
enum class GamepadButton : int {
  A = 0,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
};

/// Analogue controls of a game controller: sticks −1..1 (y positive up), triggers 0..1.
enum class GamepadAxis : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

}  // namespace cr
