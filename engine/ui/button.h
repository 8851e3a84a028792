#pragma once
#include <vector>

#include "engine/core/method_binding.h"
#include "engine/core/object.h"
#include "engine/ui/ui_element.h"

namespace cr {

class Image;

/// A control pressed by touches (the mouse's left button counts as one), and clicked with
/// Submit while selected. Each touch is followed on its own, so two buttons can be held by two
/// fingers at once. An EventSystem in the scene delivers the events.
///
/// - touch down on it: onPress, and it becomes the selected object;
/// - that touch lifted or cancelled: onRelease (wherever the touch is by then);
/// - lifted over the button again (not cancelled): onClick as well.
/// A second finger on a held button presses it again, and releases it on its own.
class Button : public UiElement {
 public:
  CR_COMPONENT(Button, UiElement);

  // Scene fields.
  /// Off: touches are still caught (the button blocks what lies under it), nothing is sent.
  bool interactable = true;
  /// Off: the arrow keys and the pad's d-pad pass it by and it is never highlighted; for controls
  /// that have keys of their own (a pedal held by an arrow key must not pull the selection to it).
  bool navigable = true;
  /// Tinted by the state colours below; null tints the Image on the button's own object.
  ObjectRef<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<MethodBinding> onPress;
  std::vector<MethodBinding> onRelease;
  std::vector<MethodBinding> onClick;
  /// When it becomes the selected object of an EventSystem.
  std::vector<MethodBinding> onSelect;

  void SetInteractable(bool value) { interactable = value; }
  /// Makes it the current EventSystem's selected object.
  void Select();
  /// Sends onClick when interactable (what Submit does to the selected button).
  void Click();
  /// A key or a pad holding the control, counted as one more finger: onPress when the hold
  /// starts, onRelease when it ends, never onClick; the button is not selected.
  void SetHeldByDevice(bool held);

  /// The image it tints.
  Image* graphic() const;
  /// Touches holding it down now.
  int pressCount() const { return pressCount_; }
  /// The tint for its state: disabled, else pressed, else selected (by the current EventSystem),
  /// else normal.
  Color StateColor() const;

 private:
  friend class EventSystem;
  /// Calls each binding in order.
  static void Send(const std::vector<MethodBinding>& bindings);

  int pressCount_ = 0;
  bool heldByDevice_ = false;
};

}  // namespace cr
