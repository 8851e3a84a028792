#pragma once
#include <vector>

#include "engine/core/component.h"

namespace cr {

/// Marks an object as a receiver of level events. Controls hold references to this component;
/// the mechanisms next to it react through their "DidReceiveTriggerWithParams" method, so a control
/// never knows what it drives.
class InteractableObjectBehavior : public Component {
 public:
  CR_COMPONENT(InteractableObjectBehavior, Component);

  /// The by-name method every mechanism implements; its argument is an InteractableObjectMetaData.
  static constexpr const char* kTriggerMessage = "DidReceiveTriggerWithParams";

  /// Wraps `sender` and `param` in a fresh record and sends it by name to every component of this
  /// object, at once; objects without a reacting component ignore it.
  void EventTriggered(int param, GameObject& sender);

  /// Delivers `value` from `sender` to each receiver in list order. A missing receiver is an
  /// error in the level (reported, and the receivers after it get nothing).
  static void NotifyAll(const std::vector<ObjectRef<InteractableObjectBehavior>>& receivers, int value,
                        GameObject& sender);
};

}  // namespace cr
