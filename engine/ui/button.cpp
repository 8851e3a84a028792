#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace cr {

void Button::Send(const std::vector<MethodBinding>& bindings) {
  // A binding may change the list's owner (load a scene, disable it): go by a copy.
  const std::vector<MethodBinding> calls = bindings;
  for (const MethodBinding& binding : calls) binding.Invoke();
}

void Button::Select() {
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void Button::Click() {
  // The test sits here so that direct callers and Submit obey it as touches do.
  if (interactable) Send(onClick);
}

void Button::SetHeldByDevice(bool held) {
  if (held == heldByDevice_) return;
  // A hold that starts while the button cannot take it is ignored, so its end sends nothing either.
  if (held && (!interactable || !isActiveAndEnabled())) return;
  heldByDevice_ = held;
  pressCount_ += held ? 1 : -1;
  Send(held ? onPress : onRelease);
}

Image* Button::graphic() const {
  // Without a target the object's own Image serves; that may be null too, so callers must test.
  if (Image* target = targetGraphic.Get()) return target;
  return gameObject().GetComponent<Image>();
}

Color Button::StateColor() const {
  if (!interactable) return disabledColor;
  // A count, not a flag: when one of two fingers lifts, 1 remains and the pressed tint stays.
  if (pressCount_ > 0) return pressedColor;
  const EventSystem* events = EventSystem::current();
  if (events && events->currentSelectedGameObject() == &gameObject()) return selectedColor;
  return normalColor;
}

void Button::Bind(TypeBuilder<Button>& type) {
  CR_FIELDS(type, interactable, navigable, targetGraphic, normalColor, pressedColor, selectedColor, disabledColor,
            onPress, onRelease, onClick, onSelect);
  CR_METHODS(type, SetInteractable, Select, Click);
}

}  // namespace cr
