#pragma once
#include "engine/core/component.h"

namespace cr {

class Animation;

/// The credits scene's controller: its button leads back to the map, and so does the end of the
/// roll, a moment after it has come to rest.
class CreditsSceneController : public Component {
 public:
  CR_COMPONENT(CreditsSceneController, Component);

  // Scene fields.
  /// The scrolling roll; the scene ends when it stops.
  ObjectRef<Animation> roll;
  /// Seconds the last lines stay up before the map.
  float holdAtEnd = 4;

  void OnUpdate() override;
  void ReturnToMainMenu();

 private:
  float heldFor_ = 0;
  bool leaving_ = false;
};

}  // namespace cr
