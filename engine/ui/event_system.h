#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"

namespace cr {

class AudioSource;
class Button;

/// Delivers pointer and key input to the user interface: put one in each scene that has buttons.
/// Of several enabled ones, the last enabled is `current` and does the work (an additive overlay
/// scene's takes over while it is loaded). Every frame, in its update, the current one:
/// - follows each touch (see Button) against the buttons of every canvas, the topmost first;
/// - moves the selection with the arrow keys or the pad's d-pad to the nearest interactable
///   button that way (by the centres of their screen rectangles), selecting `firstSelected`
///   when nothing is selected yet;
/// - clicks the selected button on Submit (Return, Enter, Space, pad A).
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

  /// The event system doing the work, or null.
  static EventSystem* current();
  /// Whether a touch at `screenPosition` (pixels, y up) lands on the user interface: on an image
  /// that catches pointers or on a button, of any active canvas.
  static bool IsPointerOverUi(Vec2 screenPosition);

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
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
  /// The nearest interactable button from the selection in `direction` (screen, y up), or null.
  Button* FindNeighbour(Vec2 direction) const;

  ObjectRef<GameObject> selected_;
  std::vector<Pointer> pointers_;
};

}  // namespace cr
