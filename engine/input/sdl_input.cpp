#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_frame_builder.h"

namespace cr {
namespace {

std::optional<KeyCode> KeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the phone's Back key
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_F11:
      return KeyCode::F11;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadButton> PadButtonFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadAxis> PadAxisFor(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

/// SDL's button numbers (1 left, 2 middle, 3 right) as the game's (0 left, 1 right, 2 middle).
std::optional<int> MouseButtonFor(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return std::nullopt;
  }
}

SDL_Point WindowSize(Uint32 windowId) {
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
  SDL_Point size{0, 0};
  if (window) SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

/// A window pixel (y down) as a game pixel (y up from the bottom row).
Vec2 FromWindowPixel(Uint32 windowId, int x, int y) {
  const SDL_Point size = WindowSize(windowId);
  return {static_cast<float>(x), static_cast<float>(size.y - 1 - y)};
}

/// A touch point (0..1 across the window, y down) in game pixels.
Vec2 FromTouchPoint(Uint32 windowId, float x, float y) {
  const SDL_Point size = WindowSize(windowId);
  return {x * static_cast<float>(size.x), (1.0f - y) * static_cast<float>(size.y)};
}

float AxisValue(Sint16 raw, bool flip) {
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return flip ? -value : value;
}

}  // namespace

struct SdlInput::Impl {
  InputFrameBuilder builder;
  Uint32 started = 0;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // Buttons held per pad (bit = GamepadButton), so the frame shows a button held while any pad holds it.
  std::map<SDL_JoystickID, std::uint32_t> padButtons;

  void Start() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
      started |= SDL_INIT_EVENTS;
    } else {
      Log::Error(std::string("no input events: ") + SDL_GetError());
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      started |= SDL_INIT_GAMECONTROLLER;
    } else {
      Log::Warning(std::string("no game controllers: ") + SDL_GetError());
    }
  }

  void Stop() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
    if (started) SDL_QuitSubSystem(started);
  }

  void PadButton(SDL_JoystickID pad, GamepadButton button, bool down) {
    const std::uint32_t bit = 1u << static_cast<int>(button);
    std::uint32_t& mask = padButtons[pad];
    if (((mask & bit) != 0) == down) return;
    mask ^= bit;
    const bool anyPad =
        std::any_of(padButtons.begin(), padButtons.end(), [&](const auto& p) { return p.second & bit; });
    if (down && anyPad) builder.GamepadDown(button);
    if (!down && !anyPad) builder.GamepadUp(button);
  }

  void PadRemoved(SDL_JoystickID id) {
    for (int b = 0; b <= static_cast<int>(GamepadButton::DPadRight); ++b)
      PadButton(id, static_cast<GamepadButton>(b), false);
    padButtons.erase(id);
    if (auto it = pads.find(id); it != pads.end()) {
      SDL_GameControllerClose(it->second);
      pads.erase(it);
    }
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        builder.QuitRequested();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) builder.FocusChanged(true);
        // A hidden window (a browser tab put away, a phone's app switched) may keep its focus.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          builder.FocusChanged(false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (auto key = KeyFor(e.key.keysym.sym)) {
          if (e.type == SDL_KEYUP) {
            builder.KeyUp(*key);
          } else if (!e.key.repeat) {
            builder.KeyDown(*key);
          }
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          builder.MouseMove(FromWindowPixel(e.motion.windowID, e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (auto button = MouseButtonFor(e.button.button)) {
          builder.MouseMove(FromWindowPixel(e.button.windowID, e.button.x, e.button.y));
          if (e.type == SDL_MOUSEBUTTONDOWN) {
            builder.MouseDown(*button);
          } else {
            builder.MouseUp(*button);
          }
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const Vec2 at = FromTouchPoint(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
        const std::int64_t finger = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) builder.TouchDown(finger, at);
        if (e.type == SDL_FINGERMOTION) builder.TouchMove(finger, at);
        if (e.type == SDL_FINGERUP) builder.TouchUp(finger, at);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          if (!pads.emplace(id, pad).second) SDL_GameControllerClose(pad);  // already open: SDL counts opens
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        PadRemoved(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto button = PadButtonFor(e.cbutton.button))
          PadButton(e.cbutton.which, *button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (auto axis = PadAxisFor(e.caxis.axis)) {
          // SDL's stick y grows downwards; the game's grows upwards.
          const bool flip = *axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY;
          builder.GamepadAxisMoved(*axis, AxisValue(e.caxis.value, flip));
        }
        break;
      default:
        break;
    }
  }
};

SdlInput::SdlInput() : impl_(std::make_unique<Impl>()) { impl_->Start(); }
SdlInput::~SdlInput() { impl_->Stop(); }

InputFrame SdlInput::NextFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) impl_->Handle(event);
  const bool touch = SDL_GetNumTouchDevices() > 0;
  impl_->builder.SetTouchSupport(touch, touch);
  return impl_->builder.Finish();
}

void SdlInput::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

}  // namespace cr
