#pragma once
#include "engine/core/component.h"

namespace cr {

/// A trigger area that hides `targetObject` while something is inside. It neither filters nor
/// counts: any entry hides the target, the first exit shows it again.
class ManipulationZone : public Component {
 public:
  CR_COMPONENT(ManipulationZone, Component);

  // Scene fields.
  ObjectRef<GameObject> targetObject;

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;
};

}  // namespace cr
