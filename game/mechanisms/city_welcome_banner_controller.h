#pragma once
#include "engine/core/component.h"

namespace cr {

class Animator;

/// The city's welcome banner: anything entering its trigger removes its solid edge (so the vehicle
/// drives through) and plays its collapse (Animator trigger "Collapse"), every time.
class CityWelcomeBannerController : public Component {
 public:
  CR_COMPONENT(CityWelcomeBannerController, Component);

  void OnStart() override;
  void OnTriggerEnter(Collider2D& other) override;

 private:
  ObjectRef<Animator> animator_;
};

}  // namespace cr
