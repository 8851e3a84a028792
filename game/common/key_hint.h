#pragma once
#include <string>

#include "engine/core/component.h"

namespace cr {

/// A key cap beside an on-screen control, naming the key that does the same ("R", "Esc"): its
/// Image and Text on the same object show the key of the virtual button `button` (Input), on a
/// machine without a touch screen only. The recovery cap follows the player's binding.
class KeyHint : public Component {
 public:
  CR_COMPONENT(KeyHint, Component);

  // Scene fields.
  /// A virtual button's name: "Pause", "Recover", "Retry", "Next", "Cancel", "Submit".
  std::string button;

  void OnUpdate() override;

 private:
  /// The key cap's text: the recovery key as bound (ControlBindings), else the virtual button's.
  std::string Prompt() const;
};

}  // namespace cr
