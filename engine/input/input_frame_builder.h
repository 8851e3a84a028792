#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/gamepad_button.h"
#include "engine/input/input_frame.h"
#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace cr {

/// Turns device events, as they arrive between two frames, into the next InputFrame: it keeps
/// what is held and which fingers are down, numbers the fingers, and works out each touch's
/// phase and movement. Device readers (SdlInput) and scripted tests feed it the same way.
///
/// The mouse's left button also acts as a touch (finger id Touch::kMouseFingerId) while it is
/// held, so touch controls work on a desktop. Losing focus ends every touch as Canceled and
/// releases every key and button, since their "up" events never come.
class InputFrameBuilder {
 public:
  /// Repeated downs of a held key are ignored.
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  /// Pixels, y up from the bottom-left corner.
  void MouseMove(Vec2 position);
  void MouseDown(int button);
  void MouseUp(int button);
  /// A finger as the device names it; `position` in pixels, y up.
  void TouchDown(std::int64_t deviceFinger, Vec2 position);
  void TouchMove(std::int64_t deviceFinger, Vec2 position);
  void TouchUp(std::int64_t deviceFinger, Vec2 position);
  void GamepadDown(GamepadButton button);
  void GamepadUp(GamepadButton button);
  void GamepadAxisMoved(GamepadAxis axis, float value);
  void FocusChanged(bool hasFocus);
  void QuitRequested();
  void SetTouchSupport(bool touchSupported, bool multiTouchEnabled);

  /// The frame made of everything since the last call; starts collecting the next one.
  InputFrame Finish();

 private:
  struct Finger {
    std::int64_t device;
    int id;
    Vec2 position;
    Vec2 reported;  // position in the last finished frame
    bool began;
    bool ended;
    bool canceled;
    bool reportedEnd;
  };
  template <class T>
  struct Buttons {
    ButtonStates<T> states;
    void Down(T button);
    void Up(T button);
    void ReleaseAll();
  };

  Finger* FindFinger(std::int64_t device);
  int FreeFingerId() const;
  void CancelTouches();

  std::vector<Finger> fingers_;
  Buttons<KeyCode> keys_;
  Buttons<int> mouseButtons_;
  Buttons<GamepadButton> gamepadButtons_;
  Vec2 mousePosition_{0, 0};
  std::array<float, kGamepadAxisCount> axes_{};
  FocusChange focusChange_ = FocusChange::None;
  bool quit_ = false;
  bool touchSupported_ = false;
  bool multiTouchEnabled_ = false;
};

}  // namespace cr
