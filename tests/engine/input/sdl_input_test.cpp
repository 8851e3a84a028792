#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace cr {
namespace {

/// A key event as SDL delivers it: the place on the keyboard and what the layout makes of it.
void PushKey(Uint32 type, SDL_Scancode place, SDL_Keycode label) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = place;
  event.key.keysym.sym = label;
  SDL_PushEvent(&event);
}

TEST(SdlInputTest, DeviceEventsBecomeTheFrame) {
  SdlInput devices;
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F13, SDLK_F13);  // not one of ours
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  InputFrame frame = devices.NextFrame();
  EXPECT_EQ(frame.keys.pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::UpArrow})) << "Back reads as Escape";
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
  repeat.key.keysym.scancode = SDL_SCANCODE_SPACE;
  repeat.key.keysym.sym = SDLK_SPACE;
  repeat.key.repeat = 1;
  SDL_PushEvent(&repeat);
  frame = devices.NextFrame();
  EXPECT_TRUE(frame.mouseButtons.held.empty()) << "mouse events SDL makes from touches are not a second touch";
  EXPECT_TRUE(frame.touches.empty());
  EXPECT_TRUE(frame.keys.pressed.empty()) << "auto-repeat is no new press";
  EXPECT_FALSE(frame.quitRequested);
}

// Keys are places: on AZERTY the key labelled Q sits where A is on QWERTY, and it is the game's A
// (brake), as W on QWERTY's Z place is the game's Z; the label plays no part.
TEST(SdlInputTest, KeysAreMatchedByTheirPlaceNotTheirLabel) {
  SdlInput devices;
  struct Row {
    SDL_Scancode place;
    SDL_Keycode label;
    KeyCode expected;
  };
  const Row kRows[] = {
      {SDL_SCANCODE_A, SDLK_q, KeyCode::A},          {SDL_SCANCODE_Q, SDLK_a, KeyCode::Q},
      {SDL_SCANCODE_Z, SDLK_w, KeyCode::Z},          {SDL_SCANCODE_D, SDLK_d, KeyCode::D},
      {SDL_SCANCODE_0, SDLK_0, KeyCode::Alpha0},     {SDL_SCANCODE_1, SDLK_AMPERSAND, KeyCode::Alpha1},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KeyCode::Keypad0}, {SDL_SCANCODE_F5, SDLK_F5, KeyCode::F5},
      {SDL_SCANCODE_SEMICOLON, SDLK_m, KeyCode::Semicolon},
  };
  for (const Row& row : kRows) {
    PushKey(SDL_KEYDOWN, row.place, row.label);
    EXPECT_EQ(devices.NextFrame().keys.pressed, std::vector<KeyCode>{row.expected}) << SDL_GetScancodeName(row.place);
    PushKey(SDL_KEYUP, row.place, row.label);
    devices.NextFrame();
  }
}

// A mapping file in the player's folder teaches SDL a pad it does not know.
TEST(SdlInputTest, GameControllerMappingsAreReadFromAFile) {
  SdlInput devices;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cr-mappings-" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << "# a pad of our own\n"
                         "03000000de1a0000c0de000001000000,Cookie Test Pad,a:b0,b:b1,start:b7,platform:Linux,\n";
  EXPECT_EQ(devices.LoadMappings(file), 1);
  SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString("03000000de1a0000c0de000001000000");
  char* mapping = SDL_GameControllerMappingForGUID(guid);
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Cookie Test Pad"), std::string::npos);
  SDL_free(mapping);
  EXPECT_EQ(devices.LoadMappings(file.string() + ".missing"), 0) << "no file, nothing to add";
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace cr
