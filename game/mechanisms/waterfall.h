#pragma once
#include "engine/core/component.h"

namespace cr {

class SpriteRenderer;

/// Scrolls the waterfall's texture down its sprite. The offset follows the game clock alone, so
/// waterfalls with the same speed flow in step whenever they were made.
class Waterfall : public Component {
 public:
  CR_COMPONENT(Waterfall, Component);

  // Scene fields.
  /// Texture heights per second.
  float speed = 0.5f;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  ObjectRef<SpriteRenderer> renderer_;
};

}  // namespace cr
