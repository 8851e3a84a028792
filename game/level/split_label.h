#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class Image;
class Text;

/// The HUD's split against the ghost: "−1.24" in green when the rover is ahead of its best run,
/// "+0.80" in red when behind, shown for a moment at each checkpoint and at the end.
class SplitLabel : public Component {
 public:
  CR_COMPONENT(SplitLabel, Component);

  // Scene fields.
  ObjectRef<Text> label;
  /// Behind the text while it shows.
  ObjectRef<Image> plate;
  float shownFor = 2.5f;
  Color aheadColor{0.3f, 0.85f, 0.35f, 1};
  Color behindColor{0.95f, 0.3f, 0.25f, 1};

  // Run-time state.
  /// Seconds the split stays up; 0 while hidden.
  float showing = 0;

  void OnCreate() override;
  void OnUpdate() override;
  /// Shows a gap of `steps` fixed steps to the ghost (negative: ahead).
  void Show(int steps);

 private:
  void Hide();
  float plateAlpha_ = 0;
};

}  // namespace cr
