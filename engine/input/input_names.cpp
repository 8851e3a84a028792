/*
 * Translates keys and pad inputs to text and back, with two kinds of text kept apart: stable
 * names, which can be parsed again, and labels, which are only for showing. Keys are found by
 * scanning one table in either direction, so a name and its parser cannot disagree. Pad buttons
 * index two parallel arrays by enumerator value, while triggers, being axes, are handled
 * separately before those arrays are consulted.
 */
#include "engine/input/input_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

namespace cr {
namespace {

struct KeyEntry {
  KeyCode key;
  std::string_view name;
};

// Settings files hold these names, so changing one makes KeyNamed reject what was saved under the
// old spelling. Row order is free, but names must differ by more than case, because the first
// match wins. A key without a row has an empty name and cannot be parsed.
constexpr KeyEntry kKeys[] = {
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "0"},
    {KeyCode::Alpha1, "1"},
    {KeyCode::Alpha2, "2"},
    {KeyCode::Alpha3, "3"},
    {KeyCode::Alpha4, "4"},
    {KeyCode::Alpha5, "5"},
    {KeyCode::Alpha6, "6"},
    {KeyCode::Alpha7, "7"},
    {KeyCode::Alpha8, "8"},
    {KeyCode::Alpha9, "9"},
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Apostrophe, "Apostrophe"},
    {KeyCode::Grave, "Grave"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Keypad0, "Keypad0"},
    {KeyCode::Keypad1, "Keypad1"},
    {KeyCode::Keypad2, "Keypad2"},
    {KeyCode::Keypad3, "Keypad3"},
    {KeyCode::Keypad4, "Keypad4"},
    {KeyCode::Keypad5, "Keypad5"},
    {KeyCode::Keypad6, "Keypad6"},
    {KeyCode::Keypad7, "Keypad7"},
    {KeyCode::Keypad8, "Keypad8"},
    {KeyCode::Keypad9, "Keypad9"},
    {KeyCode::KeypadPeriod, "KeypadPeriod"},
    {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::KeypadMinus, "KeypadMinus"},
    {KeyCode::KeypadMultiply, "KeypadMultiply"},
    {KeyCode::KeypadDivide, "KeypadDivide"},
    {KeyCode::NonUsBackslash, "NonUsBackslash"},
};

// Indexed by GamepadButton, so the order must follow the enum: LeftShoulder is 9 and finds
// "LeftShoulder" at index 9. A button appended to the enum needs an entry here and in
// kPadButtonLabels, otherwise its name and label come out empty.
constexpr std::string_view kPadButtons[] = {"A",          "B",          "X",         "Y",
                                            "Back",       "Guide",      "Start",     "LeftStick",
                                            "RightStick", "LeftShoulder", "RightShoulder", "DPadUp",
                                            "DPadDown",   "DPadLeft",   "DPadRight"};

// Same order as kPadButtons. An arrow is one character but several bytes in UTF-8, so a label's
// size() is not its width.
constexpr std::string_view kPadButtonLabels[] = {"A",  "B",  "X",  "Y",          "Back",       "Guide",      "Start",
                                                 "LS", "RS", "LB", "RB", "D-pad ↑", "D-pad ↓", "D-pad ←", "D-pad →"};

// The sizes are compared first because std::equal is given no end for `b` and would read past a
// shorter one. The casts matter too: std::tolower is undefined for negative char values other than
// EOF.
bool SameWithoutCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view KeyName(KeyCode key) {
  const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyEntry& e) { return e.key == key; });
  return found == std::end(kKeys) ? std::string_view() : found->name;
}

std::optional<KeyCode> KeyNamed(std::string_view name) {
  for (const KeyEntry& entry : kKeys)
    if (SameWithoutCase(entry.name, name)) return entry.key;
  return std::nullopt;
}

// For a trigger, any axis but RightTrigger gives "LeftTrigger". For a button, a negative value
// turns into a huge index in the cast, so the single upper bound check covers both ends.
std::string_view PadInputName(PadInput input) {
  if (input.kind == PadInput::Kind::Trigger)
    return input.trigger == GamepadAxis::RightTrigger ? "RightTrigger" : "LeftTrigger";
  const auto index = static_cast<std::size_t>(input.button);
  return index < std::size(kPadButtons) ? kPadButtons[index] : std::string_view();
}

std::string_view PadInputLabel(PadInput input) {
  if (input.kind == PadInput::Kind::Trigger) return input.trigger == GamepadAxis::RightTrigger ? "RT" : "LT";
  const auto index = static_cast<std::size_t>(input.button);
  return index < std::size(kPadButtonLabels) ? kPadButtonLabels[index] : std::string_view();
}

// The position in kPadButtons is the enumerator's value: "dpadleft" matches index 13, which is
// DPadLeft. Labels that differ from the name, such as "LB", are not recognised.
std::optional<PadInput> PadInputNamed(std::string_view name) {
  if (SameWithoutCase(name, "LeftTrigger")) return PadInput::Trigger(GamepadAxis::LeftTrigger);
  if (SameWithoutCase(name, "RightTrigger")) return PadInput::Trigger(GamepadAxis::RightTrigger);
  for (std::size_t i = 0; i < std::size(kPadButtons); ++i)
    if (SameWithoutCase(kPadButtons[i], name)) return PadInput::Button(static_cast<GamepadButton>(i));
  return std::nullopt;
}

// Return and KeypadEnter share one label, so a label cannot be turned back into a key. Keys not
// listed here keep the full text KeyLabel gives.
std::string KeyCapLabel(KeyCode key) {
  switch (key) {
    case KeyCode::Escape: return "Esc";
    case KeyCode::Return:
    case KeyCode::KeypadEnter: return "Enter";
    case KeyCode::UpArrow: return "↑";
    case KeyCode::DownArrow: return "↓";
    case KeyCode::LeftArrow: return "←";
    case KeyCode::RightArrow: return "→";
    default: return KeyLabel(key);
  }
}

}  // namespace cr
