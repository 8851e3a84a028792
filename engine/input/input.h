#pragma once
#include <string>
#include <string_view>

#include "engine/input/gamepad_button.h"
#include "engine/input/input_frame.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/types.h"

namespace cr {

/// The input of the current frame, readable anywhere. InputModule sets it at the start of each
/// frame; before any frame everything reads as released and untouched.
///
/// Virtual buttons: "Submit" is Return, keypad Enter, Space or the pad's A; "Cancel" is Escape
/// (and so the phone's Back key) or the pad's B or Back; "Pause" is Escape or the pad's Start;
/// "Recover" is R or the pad's Y; "Retry" is R or the pad's X; "Next" is N or the pad's Y. Any
/// other name is never pressed.
class Input {
 public:
  static int touchCount();
  /// Touch `index` (0 ≤ index < touchCount()) in the order the touches began; a default
  /// Canceled touch for an index out of range.
  static Touch GetTouch(int index);
  static bool touchSupported();
  static bool multiTouchEnabled();

  /// Pixels, y up from the bottom-left corner.
  static Vec2 mousePosition();
  /// Button 0 left, 1 right, 2 middle: held now / went down / went up this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  /// Any key, mouse button or pad button held / gone down this frame.
  static bool anyKey();
  static bool anyKeyDown();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  /// Virtual buttons by name (see above).
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  /// What the key cap of a virtual button's first key reads ("R", "Esc", "Enter"); empty for an
  /// unknown name.
  static std::string KeyPrompt(std::string_view name);

  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  static float GetGamepadAxis(GamepadAxis axis);

  /// The whole frame as read by the calls above.
  static const InputFrame& CurrentFrame();
  /// Makes `frame` the current input (only the state: focus changes and quit requests are acted
  /// on by InputModule).
  static void Inject(InputFrame frame);
};

}  // namespace cr
