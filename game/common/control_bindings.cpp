/*
 * Answers whether a control action is held or was just pressed, from lists of keys and pad inputs
 * that come from the settings or from built-in defaults. One table, filled on first use through
 * Current(), holds the lists, the capture flag and the trigger readings of the last two frames.
 * Questions read the table; a rebind changes it and writes the lists back as text. ParseList and
 * JoinNames are the two directions of that text form. The table has no lock.
 */
#include "game/common/control_bindings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/settings.h"

namespace cr {
namespace {

// A trigger counts as pulled past half way.
constexpr float kTriggerHeld = 0.5f;

struct Binding {
  std::vector<KeyCode> keys;
  std::vector<PadInput> pads;
};

struct Defaults {
  std::string_view name;
  std::string_view keys;
  std::string_view pads;
};

// Rows stand in the order of the ControlAction values: Index turns an action straight into a row
// here and into a slot of Table::bindings, so a new action needs its row at the matching place.
constexpr Defaults kDefaults[] = {
    {"gas", "Right, D", "RightTrigger, RightShoulder"},
    {"brake", "Left, A", "LeftTrigger, LeftShoulder"},
    {"recover", "R", "Y"},
    {"pause", "P", "Start"},
};

std::size_t Index(ControlAction action) { return static_cast<std::size_t>(action); }

std::string KeySetting(ControlAction action) { return "key_" + std::string(kDefaults[Index(action)].name); }
std::string PadSetting(ControlAction action) { return "pad_" + std::string(kDefaults[Index(action)].name); }

/// "Right, D" as its names, in order; names that mean nothing are reported and skipped.
template <class T, class Lookup>
std::vector<T> ParseList(std::string_view text, const std::string& setting, Lookup lookup) {
  std::vector<T> values;
  while (!text.empty()) {
    // Without a comma the name runs to the end of the text. "Right, D" gives "Right" and leaves "
    // D", which is trimmed to "D" and leaves nothing, so the loop ends.
    const std::size_t comma = std::min(text.find(','), text.size());
    std::string_view name = text.substr(0, comma);
    text.remove_prefix(std::min(comma + 1, text.size()));
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // An empty place, as in "Right,,D", is passed over without a warning.
    if (name.empty()) continue;
    if (const std::optional<T> value = lookup(name)) {
      // A name listed twice is kept once, at its first place; the order matters to callers that
      // show the first key.
      if (std::find(values.begin(), values.end(), *value) == values.end()) values.push_back(*value);
    } else {
      Log::Warning("settings: " + setting + ": \"" + std::string(name) + "\" is not a name this game knows");
    }
  }
  return values;
}

struct Table {
  std::array<Binding, std::size(kDefaults)> bindings;
  bool loaded = false;
  bool capturing = false;
  // Triggers as the last frame that asked saw them, for Pressed.
  long long axesFrame = -2;
  std::array<float, kGamepadAxisCount> previousAxes{};
  std::array<float, kGamepadAxisCount> axes{};
};

Table& Current() {
  static Table table;
  if (!table.loaded) {
    // Set before the lists are filled, so the work is done once until Reload clears it.
    table.loaded = true;
    const Settings& settings = Settings::Current();
    for (ControlAction action : kControlActions) {
      const Defaults& defaults = kDefaults[Index(action)];
      const std::string keySetting = KeySetting(action);
      const std::string padSetting = PadSetting(action);
      Binding& binding = table.bindings[Index(action)];
      // The defaults stand in only when Get gives no value; an empty text gives an empty list. The
      // temporary string lives to the end of this statement, so the view ParseList cuts up stays
      // valid.
      binding.keys = ParseList<KeyCode>(settings.Get(keySetting).value_or(std::string(defaults.keys)), keySetting,
                                        KeyNamed);
      binding.pads = ParseList<PadInput>(settings.Get(padSetting).value_or(std::string(defaults.pads)), padSetting,
                                         PadInputNamed);
    }
  }
  return table;
}

bool TriggerPulled(GamepadAxis axis) { return Input::GetGamepadAxis(axis) > kTriggerHeld; }

/// Whether `axis` passed half way this frame, against what the previous frame's question saw.
bool TriggerPulledNow(GamepadAxis axis) {
  Table& table = Current();
  const long long frame = Time::frameCount();
  // The first question in a frame takes the snapshot of all axes, and later ones in the same frame
  // reuse it. Without this check a second question would move the new values into previousAxes and
  // miss the pull.
  if (table.axesFrame != frame) {
    // After a gap in the questions the old reading is no use, so the triggers count as released
    // before: one already past half way then reads as pulled now.
    table.previousAxes = table.axesFrame == frame - 1 ? table.axes : std::array<float, kGamepadAxisCount>{};
    table.axes = Input::CurrentFrame().gamepadAxes;
    table.axesFrame = frame;
  }
  const auto index = static_cast<std::size_t>(axis);
  // From 0.3 to 0.6 is a pull, from 0.6 to 0.8 is not; exactly 0.5 still counts as released.
  return table.axes[index] > kTriggerHeld && !(table.previousAxes[index] > kTriggerHeld);
}

template <class T, class Name>
std::string JoinNames(const std::vector<T>& values, Name name) {
  std::string text;
  for (const T& value : values) text += (text.empty() ? "" : ", ") + std::string(name(value));
  return text;
}

// Writes the lists of all actions, not just the one rebound, because a bind can also take an input
// from another action. Names skipped while parsing are not in the lists, so they drop out of the
// settings here.
void Save() {
  Settings& settings = Settings::Current();
  for (ControlAction action : kControlActions) {
    const Binding& binding = Current().bindings[Index(action)];
    settings.Set(KeySetting(action), JoinNames(binding.keys, KeyName));
    settings.Set(PadSetting(action), JoinNames(binding.pads, PadInputName));
  }
  settings.Save();
}

}  // namespace

std::string_view ControlBindings::Name(ControlAction action) { return kDefaults[Index(action)].name; }

std::optional<ControlAction> ControlBindings::Named(std::string_view name) {
  for (ControlAction action : kControlActions) {
    const std::string_view own = Name(action);
    // The sizes are compared first because std::equal reads as many characters of `name` as `own`
    // has. The casts matter too: tolower is undefined for a negative char.
    if (own.size() == name.size() && std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return action;
  }
  return std::nullopt;
}

// The reference is into the shared table, so a later bind or reload changes what it shows and
// invalidates iterators into it.
const std::vector<KeyCode>& ControlBindings::Keys(ControlAction action) { return Current().bindings[Index(action)].keys; }

const std::vector<PadInput>& ControlBindings::Pads(ControlAction action) {
  return Current().bindings[Index(action)].pads;
}

// Reads the input as it is now and keeps no history, so it may stop at the first hit. The capture
// flag is not consulted here or in Pressed.
bool ControlBindings::Held(ControlAction action) {
  const Binding& binding = Current().bindings[Index(action)];
  return std::any_of(binding.keys.begin(), binding.keys.end(), [](KeyCode key) { return Input::GetKey(key); }) ||
         std::any_of(binding.pads.begin(), binding.pads.end(), [](const PadInput& pad) {
           return pad.kind == PadInput::Kind::Trigger ? TriggerPulled(pad.trigger) : Input::GetGamepadButton(pad.button);
         });
}

bool ControlBindings::Pressed(ControlAction action) {
  const Binding& binding = Current().bindings[Index(action)];
  bool pressed = std::any_of(binding.keys.begin(), binding.keys.end(), [](KeyCode key) { return Input::GetKeyDown(key); });
  // Every trigger is looked at, so the next frame knows where each one was.
  for (const PadInput& pad : binding.pads) {
    // The question stands left of ||, so it is asked even when `pressed` is already true.
    pressed = (pad.kind == PadInput::Kind::Trigger ? TriggerPulledNow(pad.trigger)
                                                    : Input::GetGamepadButtonDown(pad.button)) ||
              pressed;
  }
  return pressed;
}

void ControlBindings::BindKey(ControlAction action, KeyCode key) {
  // Removed from all actions first, so the key ends up under this one alone. With the defaults,
  // binding D to brake leaves gas with Right and brake with D; an action that loses its sole key
  // has none.
  for (Binding& binding : Current().bindings) std::erase(binding.keys, key);
  Current().bindings[Index(action)].keys = {key};
  Save();
}

void ControlBindings::BindPad(ControlAction action, PadInput input) {
  for (Binding& binding : Current().bindings) std::erase(binding.pads, input);
  Current().bindings[Index(action)].pads = {input};
  Save();
}

void ControlBindings::Reload() {
  // Only the lists are read again; the capture flag and the trigger readings carry over.
  Current().loaded = false;
  Current();
}

bool ControlBindings::capturing() { return Current().capturing; }
void ControlBindings::SetCapturing(bool capturing) { Current().capturing = capturing; }

}  // namespace cr
