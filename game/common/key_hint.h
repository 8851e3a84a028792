#pragma once
#include <string>

#include "engine/core/component.h"

namespace cr {

/// A key cap beside an on-screen control, naming the key that does the same ("R", "Esc"): its
/// Image and Text on the same object show the key of the virtual button `button` (Input), on a
/// machine without a touch screen only.
class KeyHint : public Component {
 public:
  CR_COMPONENT(KeyHint, Component);

  // Scene fields.
  /// A virtual button's name: "Pause", "Recover", "Retry", "Next", "Cancel", "Submit".
  std::string button;

  void OnUpdate() override;
};

}  // namespace cr
