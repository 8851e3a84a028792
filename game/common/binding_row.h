#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/services/localisation.h"

namespace cr {

class Text;

/// One row of the controls page of the settings panel: an action's name, its keys and its pad
/// inputs (ControlBindings). Clicking the key or pad value asks for the new one ("press a key"):
/// the next key (or pad button or trigger) pressed becomes the action's, taken from any other
/// action; Escape, or a click elsewhere, leaves it as it was. Rows are plain data in the
/// template: one object per action, `action` naming it.
class BindingRow : public Component {
 public:
  CR_COMPONENT(BindingRow, Component);

  // Scene fields.
  /// "gas", "brake", "recover" or "pause".
  std::string action;
  ObjectRef<Text> label;
  ObjectRef<Text> keyValue;
  ObjectRef<Text> padValue;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  /// Waits for the key to bind.
  void ChangeKey();
  /// Waits for the pad button or trigger to bind.
  void ChangePad();

  bool waiting() const { return waiting_ != Waiting::None; }

 private:
  enum class Waiting { None, Key, Pad };

  void StartWaiting(Waiting what);
  void StopWaiting();
  void Refresh() const;

  // Run-time state.
  Waiting waiting_ = Waiting::None;
  long long startedFrame_ = -1;
  /// Navigation and Back come back the frame after the wait: the key that ended it is not theirs.
  long long releaseFrame_ = -1;
  Localisation::ListenerId listener_ = 0;
};

}  // namespace cr
