/*
 * Sets up the world the UI tests share and the helpers that build objects and play a tap. Types
 * are registered first, then the screen and input are prepared, then the canvas, event system and
 * journal are made. Buttons report by binding their events to the journal.
 */
#include "ui_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_types.h"

namespace cr::testing {

UiTest::UiTest() {
  Log::SetEcho(false);
  RegisterUiTypes(TypeRegistry::Current());
  // The bindings name the component and method as strings, so both must be registered before a
  // button can reach the journal.
  TypeRegistry::Current()
      .Register<Journal>("Journal")
      .Method("Note", &Journal::Note)
      .Method("TakeLevel", &Journal::TakeLevel);
  Screen::SetSize(200, 100);
  runtime.AddModule(input);
  canvas = &MakeObject("Canvas").AddComponent<Canvas>();
  canvas->referenceResolution = {200, 100};
  events = &MakeObject("EventSystem").AddComponent<EventSystem>();
  journal = &MakeObject("Journal").AddComponent<Journal>();
}

UiTest::~UiTest() {
  // The module is taken out while it still exists: input is destroyed before runtime, which is
  // declared first.
  runtime.RemoveModule(input);
  Log::SetEcho(true);
}

GameObject& UiTest::MakeObject(const std::string& name, GameObject* parent) {
  GameObject& object = GameObject::Create(name);
  if (parent) object.transform().SetParent(&parent->transform(), false);
  return object;
}

MethodBinding UiTest::NoteBinding(const std::string& note) const {
  return {&journal->gameObject(), "Journal", "Note", std::string(note)};
}

Button& UiTest::MakeButton(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent) {
  GameObject& object = MakeObject(name, parent ? parent : &canvas->gameObject());
  Image& image = object.AddComponent<Image>();
  // Anchoring to the parent's bottom-left corner makes the centre a plain offset from there.
  image.anchorMin = image.anchorMax = {0, 0};
  image.anchoredPosition = centre;
  image.sizeDelta = size;
  Button& button = object.AddComponent<Button>();
  button.onPress = {NoteBinding(name + ".press")};
  button.onRelease = {NoteBinding(name + ".release")};
  button.onClick = {NoteBinding(name + ".click")};
  return button;
}

void UiTest::Tap(Vec2 at, std::int64_t finger) {
  script.TouchDown(finger, at);
  Frame();
  script.TouchUp(finger, at);
  Frame();
}

}  // namespace cr::testing
