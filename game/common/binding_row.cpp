/*
 * Lets the player rebind one action by waiting for a key or a pad input, and shows the current
 * bindings as text. ChangeKey or ChangePad starts the wait, OnUpdate polls input until an answer
 * or a cancel, and StopWaiting schedules the release of the two global switches held meanwhile:
 * the capturing flag of ControlBindings and the navigation events of the EventSystem. Each path
 * out of a wait must lead to that release, or both would stay switched.
 */
#include "game/common/binding_row.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/common/control_bindings.h"

namespace cr {
namespace {

void Show(const ObjectRef<Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// Full screen and screenshots keep their keys.
bool Reserved(KeyCode key) { return key == KeyCode::F11 || key == KeyCode::F12; }

std::optional<PadInput> PadInputPressed() {
  const InputFrame& frame = Input::CurrentFrame();
  if (!frame.gamepadButtons.pressed.empty()) return PadInput::Button(frame.gamepadButtons.pressed.front());
  for (GamepadAxis trigger : {GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger})
    if (Input::GetGamepadAxis(trigger) > 0.5f) return PadInput::Trigger(trigger);
  return std::nullopt;
}

}  // namespace

void BindingRow::OnEnable() {
  if (!ControlBindings::Named(action)) Log::Warning("BindingRow: no action \"" + action + "\"");
  // The listener captures this row, so OnDisable has to remove it before the row can go away.
  listener_ = Localisation::Current().AddRefreshListener([this] { Refresh(); });
  Refresh();
}

void BindingRow::OnDisable() {
  Localisation::Current().RemoveRefreshListener(listener_);
  if (waiting()) StopWaiting();
  // StopWaiting has just set releaseFrame_ if a wait was open. The release cannot be left to a
  // later OnUpdate of a disabled row, so it happens here at once.
  if (releaseFrame_ >= 0) {
    ControlBindings::SetCapturing(false);
    if (EventSystem* events = EventSystem::current()) events->sendNavigationEvents = true;
    releaseFrame_ = -1;
  }
}

void BindingRow::ChangeKey() { StartWaiting(Waiting::Key); }
void BindingRow::ChangePad() { StartWaiting(Waiting::Pad); }

void BindingRow::StartWaiting(Waiting what) {
  if (!ControlBindings::Named(action)) return;
  waiting_ = what;
  startedFrame_ = Time::frameCount();
  // Cancels a release still pending from the previous wait, which would otherwise end the capture
  // in the middle of this one.
  releaseFrame_ = -1;
  ControlBindings::SetCapturing(true);
  // The arrows and Return may be the keys wanted: they must not move or click meanwhile.
  if (EventSystem* events = EventSystem::current()) events->sendNavigationEvents = false;
  Refresh();
}

void BindingRow::StopWaiting() {
  waiting_ = Waiting::None;
  // The input that ended the wait stays captured for the rest of its frame: a wait ended in frame
  // 100 is released by the first update from frame 101 on.
  releaseFrame_ = Time::frameCount() + 1;
  Refresh();
}

void BindingRow::OnUpdate() {
  if (releaseFrame_ >= 0 && Time::frameCount() >= releaseFrame_) {
    releaseFrame_ = -1;
    ControlBindings::SetCapturing(false);
    if (EventSystem* events = EventSystem::current()) events->sendNavigationEvents = true;
  }
  // The click (or Return) that started the wait is not the answer.
  if (!waiting() || Time::frameCount() == startedFrame_) return;
  const std::optional<ControlAction> bound = ControlBindings::Named(action);
  const std::vector<KeyCode>& keys = Input::CurrentFrame().keys.pressed;
  const bool pointer = Input::GetMouseButtonDown(0) ||
                       (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
  const bool escape = std::find(keys.begin(), keys.end(), KeyCode::Escape) != keys.end();
  // Tested before either kind of wait, so Escape or a click cancels both and Escape can never be
  // bound here.
  if (escape || pointer) {
    StopWaiting();
    return;
  }
  if (waiting_ == Waiting::Key) {
    const auto key = std::find_if(keys.begin(), keys.end(), [](KeyCode k) { return !Reserved(k); });
    // Nothing pressed, or only reserved keys: the wait goes on.
    if (key == keys.end()) return;
    // bound holds a value because StartWaiting refuses unknown actions; this relies on action
    // staying the same during the wait.
    ControlBindings::BindKey(*bound, *key);
  } else {
    // At the keyboard while a pad was asked for: the wait ends with nothing changed.
    if (!keys.empty()) {
      StopWaiting();
      return;
    }
    const std::optional<PadInput> pad = PadInputPressed();
    if (!pad) return;
    ControlBindings::BindPad(*bound, *pad);
  }
  StopWaiting();
  // The other rows show the key or pad input this one took from them.
  if (const Transform* parent = gameObject().transform().parent()) {
    for (BindingRow* row : parent->gameObject().GetComponentsInChildren<BindingRow>()) row->Refresh();
  }
}

void BindingRow::Refresh() const {
  const Localisation& table = Localisation::Current();
  const std::optional<ControlAction> bound = ControlBindings::Named(action);
  Show(label, table.Get("controls." + action));
  // An unknown action gets its label only; the value texts are left as they were.
  if (!bound) return;
  std::string keys;
  for (KeyCode key : ControlBindings::Keys(*bound)) keys += (keys.empty() ? "" : ", ") + KeyLabel(key);
  std::string pads;
  for (const PadInput& pad : ControlBindings::Pads(*bound))
    pads += (pads.empty() ? "" : ", ") + std::string(PadInputLabel(pad));
  // The prompt replaces the value only in the column being waited for; an empty list shows a dash.
  Show(keyValue, waiting_ == Waiting::Key ? table.Get("controls.press_key") : keys.empty() ? "—" : keys);
  Show(padValue, waiting_ == Waiting::Pad ? table.Get("controls.press_pad") : pads.empty() ? "—" : pads);
}

void BindingRow::Bind(TypeBuilder<BindingRow>& type) {
  CR_FIELDS(type, action, label, keyValue, padValue);
  CR_METHODS(type, ChangeKey, ChangePad);
}

}  // namespace cr
