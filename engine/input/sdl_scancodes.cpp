/*
 * Translates between SDL's physical key places and the game's key codes in both directions, and
 * finds a printable label for a key. KeyAt holds the whole mapping: runs of letters, digits and
 * function keys by arithmetic, the rest by a search of the table. ScancodeOf inverts it by running
 * KeyAt over the scancodes once, so a key added on the KeyAt side is picked up in both directions.
 * KeyLabel builds on ScancodeOf and asks SDL what the current layout calls that place.
 */
#include "engine/input/sdl_scancodes.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "engine/input/input_names.h"

namespace cr {
namespace {

struct Place {
  SDL_Scancode scancode;
  KeyCode key;
};

// Two scancodes may share a key, as Escape's do, but a scancode listed twice would only use its
// first entry.
constexpr Place kPlaces[] = {
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape},  // the phone's Back key
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Apostrophe},
    {SDL_SCANCODE_GRAVE, KeyCode::Grave},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyCode::NonUsBackslash},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, KeyCode::F12},
};

// Works only while the KeyCode run is consecutive and in SDL's order: SDL_SCANCODE_C is 2 past A,
// so it gives the key 2 past KeyCode::A.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

}  // namespace

std::optional<KeyCode> KeyAt(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
  // SDL puts 0 after 9; the game counts from 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
  // F11 and F12 are not part of this run; they come from the table.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) return Offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return Offset(KeyCode::Keypad1, scancode - SDL_SCANCODE_KP_1);
  if (scancode == SDL_SCANCODE_KP_0) return KeyCode::Keypad0;
  const auto* found =
      std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](const Place& p) { return p.scancode == scancode; });
  if (found == std::end(kPlaces)) return std::nullopt;
  return found->key;
}

SDL_Scancode ScancodeOf(KeyCode key) {
  // The first place of each key (Escape's is the keyboard's, not the phone's Back).
  static const auto places = [] {
    // Zero-filled, and zero is SDL_SCANCODE_UNKNOWN, so a key without a place reads as unknown.
    // Writes are unchecked, so kLastKeyCode must not be below any key KeyAt returns.
    std::array<SDL_Scancode, static_cast<std::size_t>(kLastKeyCode) + 1> table{};
    // Counting down lets the lowest scancode be written last and win: AC_BACK (270) sets Escape
    // first, then ESCAPE (41) replaces it.
    for (int s = SDL_NUM_SCANCODES - 1; s > SDL_SCANCODE_UNKNOWN; --s)
      if (const auto at = KeyAt(static_cast<SDL_Scancode>(s))) table[static_cast<std::size_t>(*at)] = static_cast<SDL_Scancode>(s);
    return table;
  }();
  const auto index = static_cast<std::size_t>(key);
  return index < places.size() ? places[index] : SDL_SCANCODE_UNKNOWN;
}

std::string KeyLabel(KeyCode key) {
  const SDL_Scancode scancode = ScancodeOf(key);
  // The keycode follows the active layout, so the place of Q is labelled "A" on a French keyboard.
  const char* label = scancode == SDL_SCANCODE_UNKNOWN ? "" : SDL_GetKeyName(SDL_GetKeyFromScancode(scancode));
  // SDL gives an empty name for a key it cannot name; KeyName then supplies the label. The text is
  // copied because SDL may reuse its buffer on the next call.
  return label != nullptr && *label != '\0' ? std::string(label) : std::string(KeyName(key));
}

}  // namespace cr
