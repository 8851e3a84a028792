/*
 * Folds device events into lasting state (held buttons, live fingers, mouse position, axis values)
 * plus lists of what changed, which Finish turns into one InputFrame. The event methods can be
 * called in any number between two Finish calls. Finish then clears the per-frame parts and
 * carries the rest over, so a frame without events still shows what is held. Left mouse events
 * also run through TouchDown, TouchMove and TouchUp, so the emulated touch gets its phases by the
 * same path as a real finger.
 */
#include "engine/input/input_frame_builder.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace cr {
namespace {

// The emulated mouse touch is filed under a device finger no real device uses.
constexpr std::int64_t kMouseDevice = std::numeric_limits<std::int64_t>::min();

template <class T>
void InsertSorted(std::vector<T>& list, T value) {
  auto at = std::lower_bound(list.begin(), list.end(), value);
  if (at == list.end() || *at != value) list.insert(at, value);
}

}  // namespace

// Being held is the test for a repeat, so down, up, down within one frame leaves the button held
// and listed once each in pressed and released.
template <class T>
void InputFrameBuilder::Buttons<T>::Down(T button) {
  if (states.IsHeld(button)) return;
  InsertSorted(states.held, button);
  InsertSorted(states.pressed, button);
}

// An up for a button that is not held is dropped. This covers the late up of a key that a focus
// loss has already released.
template <class T>
void InputFrameBuilder::Buttons<T>::Up(T button) {
  auto at = std::lower_bound(states.held.begin(), states.held.end(), button);
  if (at == states.held.end() || *at != button) return;
  states.held.erase(at);
  InsertSorted(states.released, button);
}

template <class T>
void InputFrameBuilder::Buttons<T>::ReleaseAll() {
  // Loops over a copy because Up erases from states.held.
  for (T button : std::vector<T>(states.held)) Up(button);
}

void InputFrameBuilder::KeyDown(KeyCode key) { keys_.Down(key); }
void InputFrameBuilder::KeyUp(KeyCode key) { keys_.Up(key); }

void InputFrameBuilder::MouseMove(Vec2 position) {
  mousePosition_ = position;
  if (mouseButtons_.states.IsHeld(0)) TouchMove(kMouseDevice, position);
}

void InputFrameBuilder::MouseDown(int button) {
  // Read before Down changes it: a repeated down must not start a second touch.
  const bool wasHeld = mouseButtons_.states.IsHeld(button);
  mouseButtons_.Down(button);
  if (button == 0 && !wasHeld) TouchDown(kMouseDevice, mousePosition_);
}

void InputFrameBuilder::MouseUp(int button) {
  const bool wasHeld = mouseButtons_.states.IsHeld(button);
  mouseButtons_.Up(button);
  if (button == 0 && wasHeld) TouchUp(kMouseDevice, mousePosition_);
}

InputFrameBuilder::Finger* InputFrameBuilder::FindFinger(std::int64_t device) {
  // A finger that ended this frame is gone for the device: the same device id may start anew.
  for (Finger& f : fingers_)
    if (f.device == device && !f.ended) return &f;
  return nullptr;
}

// Takes the lowest id not in fingers_, where a finger that has ended stays until its end is
// reported. With fingers 0 and 1 down, lifting 0 and touching again in the same frame gives id 2;
// after that end has been reported the new touch would get 0.
int InputFrameBuilder::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) return id;
}

void InputFrameBuilder::TouchDown(std::int64_t deviceFinger, Vec2 position) {
  // A second down for a live finger moves it and keeps its id and phase.
  if (Finger* known = FindFinger(deviceFinger)) {
    known->position = position;
    return;
  }
  const int id = deviceFinger == kMouseDevice ? Touch::kMouseFingerId : FreeFingerId();
  fingers_.push_back({deviceFinger, id, position, position, true, false, false, false});
}

void InputFrameBuilder::TouchMove(std::int64_t deviceFinger, Vec2 position) {
  if (Finger* f = FindFinger(deviceFinger)) f->position = position;
}

void InputFrameBuilder::TouchUp(std::int64_t deviceFinger, Vec2 position) {
  if (Finger* f = FindFinger(deviceFinger)) {
    f->position = position;
    f->ended = true;
  }
}

void InputFrameBuilder::CancelTouches() {
  for (Finger& f : fingers_)
    if (!f.ended) f.ended = f.canceled = true;
}

void InputFrameBuilder::GamepadDown(GamepadButton button) { gamepadButtons_.Down(button); }
void InputFrameBuilder::GamepadUp(GamepadButton button) { gamepadButtons_.Up(button); }

void InputFrameBuilder::GamepadAxisMoved(GamepadAxis axis, float value) {
  const int index = static_cast<int>(axis);
  // The value stays in axes_ until the next event for that axis, and an axis outside the array is
  // ignored.
  if (index >= 0 && index < kGamepadAxisCount) axes_[static_cast<std::size_t>(index)] = value;
}

void InputFrameBuilder::FocusChanged(bool hasFocus) {
  focusChange_ = hasFocus ? FocusChange::Gained : FocusChange::Lost;
  if (hasFocus) return;
  // ReleaseAll bypasses MouseUp, so the emulated mouse touch has to be ended here along with the
  // real ones.
  CancelTouches();
  keys_.ReleaseAll();
  mouseButtons_.ReleaseAll();
  gamepadButtons_.ReleaseAll();
}

void InputFrameBuilder::QuitRequested() { quit_ = true; }

void InputFrameBuilder::SetTouchSupport(bool touchSupported, bool multiTouchEnabled) {
  touchSupported_ = touchSupported;
  multiTouchEnabled_ = multiTouchEnabled;
}

// Each finger gets one phase per frame, tested in the order began, ended, moved. A finger landing
// at x 10 and sliding to 15 before the first call reports Began at 15 with no delta; reaching 18
// by the next call reports Moved with delta 3.
InputFrame InputFrameBuilder::Finish() {
  InputFrame frame;
  for (Finger& f : fingers_) {
    Touch touch{f.id, f.position, f.position - f.reported, TouchPhase::Stationary};
    if (f.began) {
      // A touch that also ended already reports Began now and its end in the next frame.
      touch.phase = TouchPhase::Began;
      touch.deltaPosition = {0, 0};
      f.began = false;
    } else if (f.ended) {
      touch.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      f.reportedEnd = true;
    } else if (touch.deltaPosition != Vec2(0, 0)) {
      touch.phase = TouchPhase::Moved;
    }
    f.reported = f.position;
    frame.touches.push_back(touch);
  }
  // Drops fingers whose end has just been reported; one that began and ended in this frame stays
  // for the next.
  std::erase_if(fingers_, [](const Finger& f) { return f.reportedEnd; });

  frame.mousePosition = mousePosition_;
  // The replacement state is built, with a copy of held, before the old one is moved out, so held
  // survives while pressed and released start empty.
  frame.mouseButtons = std::exchange(mouseButtons_.states, {mouseButtons_.states.held, {}, {}});
  frame.keys = std::exchange(keys_.states, {keys_.states.held, {}, {}});
  frame.gamepadButtons = std::exchange(gamepadButtons_.states, {gamepadButtons_.states.held, {}, {}});
  frame.gamepadAxes = axes_;
  frame.focusChange = std::exchange(focusChange_, FocusChange::None);
  frame.quitRequested = std::exchange(quit_, false);
  frame.touchSupported = touchSupported_;
  frame.multiTouchEnabled = multiTouchEnabled_;
  return frame;
}

}  // namespace cr
