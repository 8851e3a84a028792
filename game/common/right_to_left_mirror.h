#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/services/localisation.h"

namespace cr {

class GameObject;

/// Lays the elements under its object out mirrored while the language reads right to left (Arabic):
/// each child's rectangle is reflected about its parent's vertical centre line, the alignment of
/// its texts turned to the other side, and arrow sprites swapped for their mirror images, so rows
/// read label first from the right and arrows still point away from the value they change.
class RightToLeftMirror : public Component {
 public:
  CR_COMPONENT(RightToLeftMirror, Component);

  // Scene fields.
  /// Sprites in pairs, each the mirror image of the other ("hud/arrow_left.svg",
  /// "hud/arrow_right.svg").
  std::vector<std::string> mirroredSprites;

  void OnEnable() override;
  void OnDisable() override;

  /// Whether `language` reads right to left.
  static bool RightToLeft(const std::string& language);

 private:
  void Apply();
  void MirrorChildrenOf(GameObject& parent);

  Localisation::ListenerId listener_ = 0;
  bool mirrored_ = false;
};

}  // namespace cr
