#pragma once
#include <string>

#include "engine/ui/ui_element.h"

namespace cr {

/// A user-interface picture: a sprite (or a plain rectangle when none) tinted by `color`.
class Image : public UiElement {
 public:
  /// Art path under assets/art; empty draws a filled rectangle.
  std::string sprite;
  Color color{1, 1, 1, 1};
  /// Sliced sprites: draw the centre part too (off leaves a frame).
  bool fillCenter = true;
  bool preserveAspect = false;
  /// Whether touches and clicks on it are caught (buttons, blockers).
  bool raycastTarget = true;

  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace cr
