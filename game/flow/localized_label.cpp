/*
 * Keeps a label's text in step with the language and the input device while enabled; OnEnable
 * subscribes Apply and OnDisable unsubscribes it.
 */
#include "game/flow/localized_label.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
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

void LocalizedLabel::OnUpdate() {
  // Equal values mean the wrong text is up: desktop text with touch (true, true) or touch text
  // without it (false, false).
  if (!desktopKey.empty() && appliedDesktop_ == Input::touchSupported()) Apply();
}

const std::string& LocalizedLabel::KeyInUse() const {
  return desktopKey.empty() || Input::touchSupported() ? key : desktopKey;
}

void LocalizedLabel::Apply() {
  appliedDesktop_ = &KeyInUse() == &desktopKey;
  if (Text* label = gameObject().GetComponent<Text>()) label->SetText(Localisation::Current().Get(KeyInUse()));
}

void LocalizedLabel::Bind(TypeBuilder<LocalizedLabel>& type) { CR_FIELDS(type, key, desktopKey); }

}  // namespace cr
