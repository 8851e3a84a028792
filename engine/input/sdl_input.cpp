/*
 * Gathers SDL events into one InputFrame per call of NextFrame. NextFrame drains SDL's queue
 * through Impl::Handle, which translates events into the game's buttons, axes and pixel
 * coordinates and passes them to the InputFrameBuilder, whose Finish then gives the frame. Game
 * controllers are opened and closed as their events arrive, and the buttons held on each are
 * tracked so that several pads act as one. The constructor starts the SDL subsystems, and the
 * destructor closes the pads before it quits them.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_frame_builder.h"
#include "engine/input/sdl_scancodes.h"

namespace cr {
namespace {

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

// A window id of 0 falls back to the window that has the mouse, which may be none, so callers must
// cope with null.
SDL_Window* WindowOf(Uint32 windowId) { return windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus(); }

/// The window's size in the pixels it is drawn with: more than its points on a high-DPI display.
SDL_Point PixelSize(SDL_Window* window) {
  SDL_Point size{0, 0};
  if (!window) return size;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  // Without a renderer, or when it cannot tell its size, points stand in for pixels.
  if (!renderer || SDL_GetRendererOutputSize(renderer, &size.x, &size.y) != 0) SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

/// A window point (y down; SDL reports the mouse in points) as a game pixel (y up from the bottom row).
Vec2 FromWindowPixel(Uint32 windowId, int x, int y) {
  SDL_Window* window = WindowOf(windowId);
  SDL_Point points{0, 0};
  if (window) SDL_GetWindowSize(window, &points.x, &points.y);
  const SDL_Point pixels = PixelSize(window);
  // On a window 600 points and 1200 pixels high sy is 2, so a mouse at y 10 gives 1200 - 1 - 20 =
  // 1179, and the top row gives 1199. Without a window the scale stays 1 instead of dividing by
  // zero.
  const float sx = points.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points.x) : 1.0f;
  const float sy = points.y > 0 ? static_cast<float>(pixels.y) / static_cast<float>(points.y) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(pixels.y) - 1 - static_cast<float>(y) * sy};
}

/// A touch point (0..1 across the window, y down) in game pixels.
Vec2 FromTouchPoint(Uint32 windowId, float x, float y) {
  const SDL_Point size = PixelSize(WindowOf(windowId));
  // No 1 is taken off here, since a touch lies on a continuous scale: with 1200 pixels, y 0 gives
  // 1200 and y 0.25 gives 900.
  return {x * static_cast<float>(size.x), (1.0f - y) * static_cast<float>(size.y)};
}

float AxisValue(Sint16 raw, bool flip) {
  // A Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the clamp.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return flip ? -value : value;
}

}  // namespace

struct SdlInput::Impl {
  InputFrameBuilder builder;
  // Only the subsystems that did start, so that Stop quits no more than Start began.
  Uint32 started = 0;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // Buttons held per pad (bit = GamepadButton), so the frame shows a button held while any pad holds it.
  std::map<SDL_JoystickID, std::uint32_t> padButtons;

  void Start() {
    // Keeps SDL from making mouse events out of touches, which would report a finger twice; Handle
    // also skips those marked SDL_TOUCH_MOUSEID.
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
    // The pads belong to the controller subsystem, so they are closed before it is quit.
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
    if (started) SDL_QuitSubSystem(started);
  }

  void PadButton(SDL_JoystickID pad, GamepadButton button, bool down) {
    const std::uint32_t bit = 1u << static_cast<int>(button);
    std::uint32_t& mask = padButtons[pad];
    // Stops repeated reports; past this point the state has changed, so the xor sets or clears the
    // bit as needed.
    if (((mask & bit) != 0) == down) return;
    mask ^= bit;
    const bool anyPad =
        std::any_of(padButtons.begin(), padButtons.end(), [&](const auto& p) { return p.second & bit; });
    // With two pads holding A, letting go on one leaves anyPad true and reports nothing; GamepadUp
    // follows when the second lets go. On a press anyPad is true through the bit just set.
    if (down && anyPad) builder.GamepadDown(button);
    if (!down && !anyPad) builder.GamepadUp(button);
  }

  void PadRemoved(SDL_JoystickID id) {
    // Buttons held on the lost pad would otherwise stay in its mask with no release to come. The
    // releases go before the erase because PadButton needs the mask, and would create the entry
    // again if it were gone. The loop relies on DPadRight being the last button.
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
        // By place, not by label: the keys under the left hand stay put on AZERTY and Dvorak.
        if (auto key = KeyAt(e.key.keysym.scancode)) {
          // Key repeats are dropped, so holding a key gives a single KeyDown.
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
          // The position goes first so that the press or release comes with the place it happened
          // at, even without a motion event before it.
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
          // For an added device, which is an index into the device list; the removal and button
          // events carry the instance id, so the pads are keyed by that.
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

int SdlInput::LoadMappings(const std::filesystem::path& file) {
  std::error_code error;
  // A missing file counts as no mappings and is not logged; the error_code overload keeps a failed
  // lookup from throwing.
  if (!std::filesystem::exists(file, error)) return 0;
  const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
  if (added < 0) {
    Log::Warning("game-controller mappings " + file.string() + ": " + SDL_GetError());
    return 0;
  }
  Log::Info("game-controller mappings: " + std::to_string(added) + " from " + file.string());
  return added;
}

InputFrame SdlInput::NextFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) impl_->Handle(event);
  // Asked every frame, so a touch device that turns up later is noticed.
  const bool touch = SDL_GetNumTouchDevices() > 0;
  impl_->builder.SetTouchSupport(touch, touch);
  return impl_->builder.Finish();
}

// With nullptr SDL leaves the event in its queue, so the next NextFrame still handles it.
bool SdlInput::WaitForEvent(int milliseconds) { return SDL_WaitEventTimeout(nullptr, milliseconds) == 1; }

}  // namespace cr
