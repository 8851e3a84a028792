#pragma once

#include "engine/core/component.h"

namespace cr {

/// The credits scene's controller: its button leads back to the map.
class CreditsSceneController : public Component {
 public:
  CR_COMPONENT(CreditsSceneController, Component);

  void ReturnToMainMenu();
};

}  // namespace cr
