#pragma once
#include <vector>

#include "engine/core/component.h"

namespace cr {

class AudioSource;
class Rigidbody2D;

/// A platform that holds still until the vehicle (tagged "Player") first touches it, then falls
/// `collapseTime` seconds later: its bodies turn dynamic and it leaves the ground layers for
/// "Default", so the wheels no longer take it for ground. Once fallen and out of view, the
/// controller removes itself; the pieces stay.
class CollapsingPlatformController : public Component {
 public:
  CR_COMPONENT(CollapsingPlatformController, Component);

  // Scene fields.
  /// The pieces that fall; at least one.
  std::vector<ObjectRef<Rigidbody2D>> collapsibleBodies;
  float collapseTime = 1.0f;
  /// Played as it gives way.
  ObjectRef<AudioSource> collapseSound;

  void OnCreate() override;
  void OnContactEnter(Contact2D& contact) override;
  void OnBecameInvisible() override;

  void MakeKinematic();
  void MakeDynamic();

 private:
  void SetBodiesKinematic(bool kinematic);

  bool heroCollided_ = false;
};

}  // namespace cr
