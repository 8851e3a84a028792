#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// Fills the whole picture behind everything else with a vertical blend through `colors`, spread
/// evenly from the top edge to the bottom edge. The first enabled one of the loaded scenes is drawn
/// over the camera's background colour.
class SkyGradient : public Component {
 public:
  CR_COMPONENT(SkyGradient, Component);

  // Scene fields.
  /// From the top of the picture down; one colour fills it plainly, none draws nothing.
  std::vector<Color> colors{{0.37f, 0.69f, 0.89f, 1.0f}, {0.90f, 0.94f, 0.89f, 1.0f}};

  /// The colour at `height`, 0 at the top edge and 1 at the bottom.
  Color ColorAt(float height) const;
};

}  // namespace cr
