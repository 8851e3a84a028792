#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class Meteor;

/// What a meteor does to the rover it strikes, through its trigger: once a dive, the rover is
/// kicked back and up and its nose thrown up. A driver who levels it in the air (brake) lands on
/// the wheels; one who keeps the gas on turns it over.
class MeteorImpact : public Component {
 public:
  CR_COMPONENT(MeteorImpact, Component);

  // Scene fields.
  /// Added to the velocity of each of the rover's bodies (m/s).
  Vec2 push{-2.0f, 4.0f};
  /// Added to the rover body's turn (degrees/s; positive lifts the nose).
  float spin = 80;

  void OnCreate() override;
  /// Ready again once the meteor is back at its launch point.
  void OnUpdate() override;
  void OnTriggerEnter(Collider2D& other) override;

 private:
  ObjectRef<Meteor> meteor_;
  bool struck_ = false;
};

}  // namespace cr
