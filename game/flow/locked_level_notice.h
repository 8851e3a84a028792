#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class AudioSource;
class Text;

/// The map's answer to a locked level chosen by a tap or Enter: the icon shakes, a "denied"
/// sound plays and a line says which level to finish first ("map.locked", its "%1" the number of
/// the level before, as the map shows numbers), for `shownSeconds`.
class LockedLevelNotice : public Component {
 public:
  CR_COMPONENT(LockedLevelNotice, Component);

  // Scene fields.
  ObjectRef<Text> label;
  ObjectRef<AudioSource> sound;
  float shownSeconds = 2.0f;
  float shakeSeconds = 0.4f;
  /// How far the icon swings either way, in its own units.
  float shakeDistance = 0.6f;

  /// `icon` is the locked level `level`'s (zero-based).
  void Deny(GameObject& icon, int level);

  void OnUpdate() override;

 private:
  void StopShake();

  ObjectRef<GameObject> shaking_;
  Vec3 restingPosition_{0};
  float shakeLeft_ = 0;
  float shownLeft_ = 0;
};

}  // namespace cr
