/*
 * Fills the label on enable and keeps it filled through a refresh listener that is registered only
 * between enable and disable, so the callback's captured pointer is dropped before the component
 * goes idle.
 */
#include "game/flow/localized_label.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace cr {

void LocalizedLabel::OnEnable() {
  Apply();
  listener_ = Localisation::Current().AddRefreshListener([this] { Apply(); });
}

void LocalizedLabel::OnDisable() {
  Localisation::Current().RemoveRefreshListener(listener_);
  listener_ = 0;
}

void LocalizedLabel::Apply() const {
  if (Text* label = gameObject().GetComponent<Text>()) label->SetText(Localisation::Current().Get(key));
}

void LocalizedLabel::Bind(TypeBuilder<LocalizedLabel>& type) { CR_FIELDS(type, key); }

}  // namespace cr
