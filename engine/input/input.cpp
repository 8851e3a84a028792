/*
 * Keeps one shared InputFrame, which Inject replaces as a whole and the static queries read, so
 * answers hold until the next Inject. Key, mouse and pad queries look a value up in that frame's
 * lists. Virtual buttons go through a table first: the name picks a row, whose keys and pad
 * buttons are then put to the same single-key and single-button queries.
 */
#include "engine/input/input.h"

#include "engine/input/input_names.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

namespace cr {
namespace {

// Built on the first call, so a query made before any Inject, even during static initialisation,
// finds an empty frame.
InputFrame& Current() {
  static InputFrame frame;
  return frame;
}

// The lists do not own their elements. The arrays behind them last as long as the table because it
// is brace-initialised directly; a row filled by assigning lists would be left pointing at dead
// ones.
struct VirtualButton {
  std::string_view name;
  std::initializer_list<KeyCode> keys;
  std::initializer_list<GamepadButton> pad;
};

// The first key of a row is the one KeyPrompt shows. Rows may share a control: Escape answers to
// both "Cancel" and "Pause", so the caller has to know which applies.
const VirtualButton kVirtualButtons[] = {
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}, {GamepadButton::A}},
    {"Cancel", {KeyCode::Escape}, {GamepadButton::B, GamepadButton::Back}},
    {"Pause", {KeyCode::Escape}, {GamepadButton::Start}},
    {"Recover", {KeyCode::R}, {GamepadButton::Y}},
    {"Retry", {KeyCode::R}, {GamepadButton::X}},
    {"Next", {KeyCode::N}, {GamepadButton::Y}},
};

const VirtualButton* Find(std::string_view name) {
  const auto* button = std::find_if(std::begin(kVirtualButtons), std::end(kVirtualButtons),
                                    [&](const VirtualButton& b) { return b.name == name; });
  return button == std::end(kVirtualButtons) ? nullptr : button;
}

/// Whether `test` holds for any key or pad button of the virtual button `name`.
template <class KeyTest, class PadTest>
bool AnyOf(std::string_view name, KeyTest keyTest, PadTest padTest) {
  const VirtualButton* button = Find(name);
  if (!button) return false;
  return std::any_of(button->keys.begin(), button->keys.end(), keyTest) ||
         std::any_of(button->pad.begin(), button->pad.end(), padTest);
}

}  // namespace

int Input::touchCount() { return static_cast<int>(Current().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = Current().touches;
  if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) return Touch{.phase = TouchPhase::Canceled};
  return touches[static_cast<std::size_t>(index)];
}

bool Input::touchSupported() { return Current().touchSupported; }
bool Input::multiTouchEnabled() { return Current().multiTouchEnabled; }

Vec2 Input::mousePosition() { return Current().mousePosition; }
bool Input::GetMouseButton(int button) { return Current().mouseButtons.IsHeld(button); }
bool Input::GetMouseButtonDown(int button) { return Current().mouseButtons.WasPressed(button); }
bool Input::GetMouseButtonUp(int button) { return Current().mouseButtons.WasReleased(button); }

// Touches, sticks and triggers do not count.
bool Input::anyKey() {
  const InputFrame& f = Current();
  return !f.keys.held.empty() || !f.mouseButtons.held.empty() || !f.gamepadButtons.held.empty();
}

// Also true for a tap that began and ended inside the frame, which anyKey misses.
bool Input::anyKeyDown() {
  const InputFrame& f = Current();
  return !f.keys.pressed.empty() || !f.mouseButtons.pressed.empty() || !f.gamepadButtons.pressed.empty();
}

bool Input::GetKey(KeyCode key) { return Current().keys.IsHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return Current().keys.WasPressed(key); }
bool Input::GetKeyUp(KeyCode key) { return Current().keys.WasReleased(key); }

// Each binding is tested by itself: with Return held, pressing Space makes GetButtonDown("Submit")
// true again, and letting Space go makes GetButtonUp true while GetButton still is.
bool Input::GetButton(std::string_view name) { return AnyOf(name, GetKey, GetGamepadButton); }
bool Input::GetButtonDown(std::string_view name) { return AnyOf(name, GetKeyDown, GetGamepadButtonDown); }
bool Input::GetButtonUp(std::string_view name) { return AnyOf(name, GetKeyUp, GetGamepadButtonUp); }

bool Input::GetGamepadButton(GamepadButton button) { return Current().gamepadButtons.IsHeld(button); }
bool Input::GetGamepadButtonDown(GamepadButton button) { return Current().gamepadButtons.WasPressed(button); }
bool Input::GetGamepadButtonUp(GamepadButton button) { return Current().gamepadButtons.WasReleased(button); }

float Input::GetGamepadAxis(GamepadAxis axis) {
  const int index = static_cast<int>(axis);
  if (index < 0 || index >= kGamepadAxisCount) return 0.0f;
  return Current().gamepadAxes[static_cast<std::size_t>(index)];
}

const InputFrame& Input::CurrentFrame() { return Current(); }
// The button lists in `frame` must already be sorted, since lookups use binary search and nothing
// here sorts them.
void Input::Inject(InputFrame frame) { Current() = std::move(frame); }

std::string Input::KeyPrompt(std::string_view name) {
  const VirtualButton* button = Find(name);
  return button && button->keys.size() > 0 ? KeyCapLabel(*button->keys.begin()) : std::string();
}

}  // namespace cr
