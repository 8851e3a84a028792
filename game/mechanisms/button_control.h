#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class AudioSource;
class InteractableObjectBehavior;
class SliderJoint2D;
class SpriteRenderer;

/// A push button: the top rides a slider joint (on this object or a child) that rests at its upper
/// limit and reaches the lower limit when pushed all the way down. Each physics step the limit
/// state is read: reaching the bottom sends one 1 to the receivers, coming back to the top one 0.
class ButtonControl : public Component {
 public:
  CR_COMPONENT(ButtonControl, Component);

  // Scene fields.
  std::vector<ObjectRef<InteractableObjectBehavior>> eventReceivers;
  /// Colours of the top sprite while down and after coming back up.
  Color pressedColor{0.49f, 0.77f, 0.32f, 1.0f};
  Color releasedColor{0.85f, 0.28f, 0.23f, 1.0f};
  /// Shown while the button is down.
  ObjectRef<GameObject> lightGlare;
  /// Played each time it goes down.
  ObjectRef<AudioSource> pressSound;

  void OnCreate() override;
  void OnPhysicsStep() override;

  void Pressed();
  void Released();
  void PerformPressActionWithState(int aState);

 private:
  bool pressTriggered_ = false;
  ObjectRef<SliderJoint2D> sliderJoint_;
  ObjectRef<SpriteRenderer> topRenderer_;
};

}  // namespace cr
