#pragma once
#include "engine/core/component.h"

namespace cr {

class Meteor;
class SpriteRenderer;

/// The mark on the ground where a diving meteor will strike: it shows at launch, small and
/// faint, and grows and darkens as the meteor comes down, then fades once it has struck. On a
/// child of the meteor, with its own sprite; it keeps upright while the meteor spins.
class MeteorShadow : public Component {
 public:
  CR_COMPONENT(MeteorShadow, Component);

  // Scene fields.
  /// Scale and opacity at launch and at the strike.
  float smallest = 0.3f;
  float faintest = 0.15f;
  float darkest = 0.6f;

  void OnCreate() override;
  /// After the meteor's own move, so that the mark follows this frame's fall.
  void OnLateUpdate() override;

 private:
  void Hide();

  ObjectRef<Meteor> meteor_;
  ObjectRef<SpriteRenderer> sprite_;
  /// From the launch point to the strike, measured on the dive's first frame; 0 between dives.
  float fall_ = 0;
  float ground_ = 0;
};

}  // namespace cr
