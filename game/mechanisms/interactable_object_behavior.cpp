/*
 * Carries a control's value to its receivers: the list is walked in order, and each receiver wraps
 * the value in its own record and passes it on by name.
 */
#include "game/mechanisms/interactable_object_behavior.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr {

void InteractableObjectBehavior::EventTriggered(int param, GameObject& sender) {
  InteractableObjectMetaData record;
  record.Init(sender, param);
  gameObject().SendMessage(kTriggerMessage, record);
}

void InteractableObjectBehavior::NotifyAll(const std::vector<ObjectRef<InteractableObjectBehavior>>& receivers,
                                           int value, GameObject& sender) {
  for (const ObjectRef<InteractableObjectBehavior>& receiver : receivers) {
    // Checked one receiver at a time, so those ahead of an empty entry have already been sent the
    // event when this throws.
    if (!receiver) throw std::runtime_error("'" + sender.name + "' has an empty event receiver");
    receiver->EventTriggered(value, sender);
  }
}

void InteractableObjectBehavior::Bind(TypeBuilder<InteractableObjectBehavior>& /*type*/) {}

}  // namespace cr
