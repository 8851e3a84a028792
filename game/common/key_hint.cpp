#include "game/common/key_hint.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/control_bindings.h"

namespace cr {

void KeyHint::OnUpdate() {
  // Looked at every frame: the input says whether there is a touch screen only once it runs.
  const bool shown = !Input::touchSupported();
  if (Image* cap = GetComponent<Image>()) cap->SetEnabled(shown);
  if (Text* label = GetComponent<Text>()) {
    label->SetEnabled(shown);
    if (shown) label->SetText(Prompt());
  }
}

std::string KeyHint::Prompt() const {
  // Recovery shows the key the player bound; Escape always pauses, so the pause cap keeps it.
  const std::optional<ControlAction> action = ControlBindings::Named(button);
  if (action == ControlAction::Recover && !ControlBindings::Keys(*action).empty())
    return KeyCapLabel(ControlBindings::Keys(*action).front());
  return Input::KeyPrompt(button);
}

void KeyHint::Bind(TypeBuilder<KeyHint>& type) { CR_FIELDS(type, button); }

}  // namespace cr
