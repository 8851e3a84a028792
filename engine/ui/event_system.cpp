/*
 * Turns the frame's touches, keys and pad buttons into presses, releases, clicks and selection
 * changes on buttons. Enabled systems sit in one shared list whose last entry does the work. Each
 * update follows touches first and then, if allowed, navigation, so a selection changed by a
 * touch's bindings is what the keys act on. Both paths look buttons up in a UiTree collected when
 * input needs it, and pointers_ remembers which button each finger pressed until that finger ends.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_tree.h"

namespace cr {
namespace {

// In order of enabling: the back is the current system, and when it is disabled the one enabled
// before it takes over again.
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> systems;
  return systems;
}

/// The button a touch on `hit` goes to: the nearest enabled one on it or its ancestors.
Button* ButtonFor(GameObject* hit) {
  // The walk stops at the first enabled button even if it is not interactable, so a greyed-out
  // button keeps the touch from reaching a button further up.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (Button* button : t->gameObject().GetComponents<Button>())
      if (button->enabled()) return button;
  return nullptr;
}

bool Usable(const Button* button) { return button && button->isActiveAndEnabled() && button->interactable; }
bool Navigable(const Button* button) { return Usable(button) && button->navigable; }

struct Way {
  KeyCode key;
  GamepadButton pad;
  Vec2 direction;
};
// The order decides when several go down in one frame: with up and right together, up wins.
constexpr Way kWays[] = {{KeyCode::UpArrow, GamepadButton::DPadUp, {0, 1}},
                         {KeyCode::DownArrow, GamepadButton::DPadDown, {0, -1}},
                         {KeyCode::LeftArrow, GamepadButton::DPadLeft, {-1, 0}},
                         {KeyCode::RightArrow, GamepadButton::DPadRight, {1, 0}}};

}  // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

bool EventSystem::IsPointerOverUi(Vec2 screenPosition) { return UiTree::Collect().Raycast(screenPosition) != nullptr; }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (object == selected_.Get()) return;
  // Stored before onSelect is sent, so a binding that asks for the selection sees the new object,
  // and one that selects it again returns at the check above.
  selected_.Reset(object);
  if (Button* button = object ? object->GetComponent<Button>() : nullptr) Button::Send(button->onSelect);
}

void EventSystem::OnEnable() { Enabled().push_back(this); }
void EventSystem::OnDisable() { std::erase(Enabled(), this); }

void EventSystem::OnStart() {
  // A selection made before the start is kept.
  if (!selected_ && firstSelected) SetSelectedGameObject(firstSelected.Get());
}

void EventSystem::OnUpdate() {
  // Other enabled systems stay idle, otherwise one touch would press a button once per system.
  if (current() != this) return;
  FollowTouches();
  if (sendNavigationEvents) Navigate();
}

void EventSystem::FollowTouches() {
  const std::vector<Touch> touches = Input::CurrentFrame().touches;
  // Fingers gone without an end (the input source changed) are forgotten.
  std::erase_if(pointers_, [&](const Pointer& p) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
  });
  std::optional<UiTree> tree;  // laid out once, on the first touch that needs it
  auto buttonAt = [&](Vec2 position) {
    if (!tree) tree = UiTree::Collect();
    return ButtonFor(tree->Raycast(position));
  };

  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      std::erase_if(pointers_, [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
      Button* button = buttonAt(touch.position);
      // No pointer is stored for a refused press, so lifting that finger sends neither onRelease
      // nor onClick.
      if (!Usable(button)) continue;
      pointers_.push_back({touch.fingerId, button});
      ++button->pressCount_;
      PlayPressSound();
      Button::Send(button->onPress);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      auto pointer = std::find_if(pointers_.begin(), pointers_.end(),
                                  [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
      if (pointer == pointers_.end()) continue;
      Button* button = pointer->button.Get();
      // Forgotten before any binding runs; the button was read out first because the erase
      // invalidates the iterator.
      pointers_.erase(pointer);
      if (!button) continue;
      // The count drops even when the button has since been disabled, to match the press, but then
      // no onRelease is sent.
      --button->pressCount_;
      if (!button->isActiveAndEnabled()) continue;
      Button::Send(button->onRelease);
      // Usable is asked again because the onRelease bindings may just have switched the button
      // off.
      if (touch.phase == TouchPhase::Ended && Usable(button) && buttonAt(touch.position) == button) button->Click();
    }
  }
}

void EventSystem::Navigate() {
  const auto way = std::find_if(std::begin(kWays), std::end(kWays), [](const Way& w) {
    return Input::GetKeyDown(w.key) || Input::GetGamepadButtonDown(w.pad);
  });
  const bool submit = Input::GetButtonDown("Submit");
  // Leaves before collecting the tree, so frames without navigation input cost no layout.
  if (way == std::end(kWays) && !submit) return;
  const UiTree tree = UiTree::Collect();
  if (way != std::end(kWays)) {
    // With nothing highlighted, the first direction press only picks a starting button; the next
    // one moves from it.
    if (!HighlightedButton(tree)) {
      if (GameObject* start = StartingPoint(tree)) SetSelectedGameObject(start);
    } else if (Button* next = FindNeighbour(tree, way->direction)) {
      SetSelectedGameObject(&next->gameObject());
    }
  }
  if (!submit) return;
  // Looked up after the move, so a direction and Submit in the same frame click the newly selected
  // button.
  Button* button = HighlightedButton(tree);
  if (!button) return;
  PlayPressSound();
  button->Click();
}

Button* EventSystem::HighlightedButton(const UiTree& tree) const {
  GameObject* chosen = selected_.Get();
  if (!chosen || !chosen->activeInHierarchy() || !tree.InFrontLayer(chosen)) return nullptr;
  Button* button = chosen->GetComponent<Button>();
  return Navigable(button) ? button : nullptr;
}

GameObject* EventSystem::StartingPoint(const UiTree& tree) const {
  GameObject* first = firstSelected.Get();
  if (first && first->activeInHierarchy() && tree.InFrontLayer(first) && Navigable(first->GetComponent<Button>()))
    return first;
  for (std::size_t i = tree.frontLayerBegin(); i < tree.nodes().size(); ++i)
    if (Navigable(tree.nodes()[i].object->GetComponent<Button>())) return tree.nodes()[i].object;
  return nullptr;
}

void EventSystem::PlayPressSound() {
  if (AudioSource* sound = pressSound.Get()) sound->Play();
}

Button* EventSystem::FindNeighbour(const UiTree& tree, Vec2 direction) const {
  GameObject* from = selected_.Get();
  // Navigate calls this only once HighlightedButton has found a button, so the selection is not
  // null here.
  const std::optional<UiRect> fromRect = RectLayout::ScreenRect(*from);
  if (!fromRect) return nullptr;
  const Vec2 origin = fromRect->center();
  Button* best = nullptr;
  float bestScore = 0;
  for (std::size_t i = tree.frontLayerBegin(); i < tree.nodes().size(); ++i) {
    const UiTree::Node& node = tree.nodes()[i];
    if (node.object == from) continue;
    for (Button* candidate : node.object->GetComponents<Button>()) {
      if (!Navigable(candidate)) continue;
      const Vec2 offset = tree.ScreenRect(node).center() - origin;
      const float ahead = glm::dot(offset, direction);
      // Drops buttons behind or exactly level, and also keeps the division below from meeting a
      // zero offset.
      if (ahead <= 0) continue;
      // Nearer and straighter ahead scores higher.
      const float score = ahead / glm::dot(offset, offset);
      // Going right, an offset of (100, 0) scores 100/10000 = 0.01, while (100, 100) scores
      // 100/20000 = 0.005, the same as (200, 0). On a tie the earlier node stays.
      if (score > bestScore) {
        bestScore = score;
        best = candidate;
      }
    }
  }
  return best;
}

void EventSystem::Bind(TypeBuilder<EventSystem>& type) {
  CR_FIELDS(type, firstSelected, sendNavigationEvents, pressSound, highlightPadding);
  CR_ASSET_FIELDS(type, Art, highlightSprite);
}

}  // namespace cr
