#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"

namespace cr {

class AudioSource;
class Button;
class UiTree;

/// Delivers pointer and key input to the user interface: put one in each scene that has buttons.
/// Of several enabled ones, the last enabled is `current` and does the work (an additive overlay
/// scene's takes over while it is loaded). Every frame, in its update, the current one:
/// - follows each touch (see Button) against the buttons of every canvas, the topmost first;
/// - moves the selection with the arrow keys or the pad's d-pad to the nearest interactable
///   button that way (by the centres of their screen rectangles), among the buttons of the front
///   layer only (UiTree::frontLayerBegin: an open panel keeps the keys to itself, as its dim keeps
///   the touches); from a selection that is gone or behind the panel it starts at `firstSelected`,
///   or at the panel's first button;
/// - clicks the selected button on Submit (Return, Enter, Space, pad A), when it is in front.
/// Touches press and click but never move the selection: what is highlighted stays what Submit
/// acts on (a tap on a map icon selects it through the icon's own click binding).
/// Every press of an interactable button, and every Submit, plays `pressSound` from its start.
class EventSystem : public Component {
 public:
  CR_COMPONENT(EventSystem, Component);

  // Scene fields.
  /// Selected when the event system starts, and when navigation finds nothing selected.
  ObjectRef<GameObject> firstSelected;
  /// Off: keys and pads neither move the selection nor submit (touches still work).
  bool sendNavigationEvents = true;
  /// The click of every button; none is silent.
  ObjectRef<AudioSource> pressSound;
  /// Art (under assets/art) drawn around the selected button, sliced so that its corners are
  /// half the padded button's shorter side: a round ring fits round and pill-shaped buttons.
  std::string highlightSprite;
  /// How far the highlight stands out of the button, as a share of the button's shorter side.
  float highlightPadding = 0.12f;

  /// The event system doing the work, or null.
  static EventSystem* current();
  /// Whether a touch at `screenPosition` (pixels, y up) lands on the user interface: on an image
  /// that catches pointers or on a button, of any active canvas.
  static bool IsPointerOverUi(Vec2 screenPosition);

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  /// The selected object when it is an active, usable button of `tree`'s front layer: what
  /// Submit would click, and what the highlight marks. Null otherwise.
  Button* HighlightedButton(const UiTree& tree) const;
  /// Selects `object` (null clears); a newly selected button sends its onSelect.
  void SetSelectedGameObject(GameObject* object);

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Pointer {
    int fingerId;
    ObjectRef<Button> button;
  };
  void FollowTouches();
  void PlayPressSound();
  void Navigate();
  /// The nearest front-layer interactable button from the selection in `direction` (screen, y
  /// up), or null.
  Button* FindNeighbour(const UiTree& tree, Vec2 direction) const;
  /// Where navigation starts from nothing: `firstSelected` when it is in front, else the front
  /// layer's first usable button.
  GameObject* StartingPoint(const UiTree& tree) const;

  ObjectRef<GameObject> selected_;
  std::vector<Pointer> pointers_;
};

}  // namespace cr
