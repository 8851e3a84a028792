/*
 * Pushes made-up SDL events onto SDL's queue and checks the InputFrame that SdlInput::NextFrame
 * builds from them. Events must be pushed before the NextFrame call that should see them. The
 * second round also shows that presses and the quit request don't carry over from the first.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace cr {
namespace {

void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  // SDL copies the event into its queue, so the local may go out of scope.
  SDL_PushEvent(&event);
}

TEST(SdlInputTest, DeviceEventsBecomeTheFrame) {
  SdlInput devices;
  PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
  PushKey(SDL_KEYDOWN, SDLK_UP);
  PushKey(SDL_KEYDOWN, SDLK_F13);  // not one of ours
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  InputFrame frame = devices.NextFrame();
  EXPECT_EQ(frame.keys.pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::UpArrow})) << "Back reads as Escape";
  // The presses stay in pressed although the focus loss in the same frame has emptied held.
  EXPECT_TRUE(frame.keys.held.empty()) << "losing focus lets go of every key";
  EXPECT_EQ(frame.focusChange, FocusChange::Lost);
  EXPECT_TRUE(frame.quitRequested);

  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  synthetic.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&synthetic);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_SPACE;
  repeat.key.repeat = 1;
  SDL_PushEvent(&repeat);
  frame = devices.NextFrame();
  EXPECT_TRUE(frame.mouseButtons.held.empty()) << "mouse events SDL makes from touches are not a second touch";
  EXPECT_TRUE(frame.touches.empty());
  EXPECT_TRUE(frame.keys.pressed.empty()) << "auto-repeat is no new press";
  EXPECT_FALSE(frame.quitRequested);
}

}  // namespace
}  // namespace cr
