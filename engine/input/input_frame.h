#pragma once
#include <algorithm>
#include <array>
#include <vector>

#include "engine/input/gamepad_button.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/types.h"

namespace cr {

/// A set of keys or buttons in one frame: those down at its end, and those that went down or up
/// during it. Each list is sorted and without repeats; a tap inside one frame is in both
/// `pressed` and `released` but not in `held`.
template <class T>
struct ButtonStates {
  std::vector<T> held;
  std::vector<T> pressed;
  std::vector<T> released;

  bool IsHeld(T button) const { return std::binary_search(held.begin(), held.end(), button); }
  bool WasPressed(T button) const { return std::binary_search(pressed.begin(), pressed.end(), button); }
  bool WasReleased(T button) const { return std::binary_search(released.begin(), released.end(), button); }

  friend bool operator==(const ButtonStates&, const ButtonStates&) = default;
};

/// Whether the application gained or lost focus in a frame (the last change when there were several).
enum class FocusChange : int { None = 0, Gained, Lost };

/// Everything one frame's input is, as the game sees it. Frames stand alone (no frame refers to
/// an earlier one), so a recording can be played from any frame; the data is plain on purpose,
/// for replay files.
struct InputFrame {
  /// Touches in the order they began, the mouse's emulated touch included.
  std::vector<Touch> touches;
  /// Pixels, y up from the bottom-left corner.
  Vec2 mousePosition{0, 0};
  /// 0 left, 1 right, 2 middle.
  ButtonStates<int> mouseButtons;
  ButtonStates<KeyCode> keys;
  /// All connected controllers together.
  ButtonStates<GamepadButton> gamepadButtons;
  /// By GamepadAxis.
  std::array<float, kGamepadAxisCount> gamepadAxes{};
  FocusChange focusChange = FocusChange::None;
  /// The window was closed or the system asked the application to end.
  bool quitRequested = false;
  /// The device has a touch screen, and several fingers are reported.
  bool touchSupported = false;
  bool multiTouchEnabled = false;

  friend bool operator==(const InputFrame&, const InputFrame&) = default;
};

}  // namespace cr
