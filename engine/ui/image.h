#pragma once
#include <string>

#include "engine/core/routine.h"
#include "engine/ui/ui_element.h"

namespace cr {

/// A user-interface picture: a sprite (or a plain rectangle when none) tinted by `color`.
class Image : public UiElement {
 public:
  CR_COMPONENT(Image, UiElement);

  // Scene fields.
  /// Art path under assets/art (an absolute path is taken as it is); empty draws a filled rectangle.
  std::string sprite;
  Color color{1, 1, 1, 1};
  /// Sliced sprites: draw the centre part too (off leaves a frame).
  bool fillCenter = true;
  bool preserveAspect = false;
  /// Whether touches and clicks on it are caught (buttons, blockers).
  bool raycastTarget = true;
  /// Width of the frame of a sliced image, in canvas units: the sprite's outer `border` pixels
  /// (at its own size) keep their size and the middle stretches. 0 stretches the whole sprite.
  /// A plain rectangle with `fillCenter` off is drawn as a frame this wide (one pixel when 0).
  float border = 0;

  void SetAlpha(float alpha) { color.a = alpha; }

  /// Fades the image's drawn alpha to `alpha` over `duration` seconds of game time (or of real
  /// time with `ignoreTimeScale`), from wherever an earlier fade left it. The fade multiplies
  /// `color`'s alpha when drawn and leaves `color` as it is. It jumps at once when the duration is
  /// 0 or the object is inactive, and stops where it is if the object is deactivated.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  /// The fade's current factor, 1 unless faded.
  float fadeAlpha() const { return fadeAlpha_; }

 private:
  Routine Fade(float from, float to, float duration, bool ignoreTimeScale);

  float fadeAlpha_ = 1;
  RoutineId fade_ = 0;
};

}  // namespace cr
