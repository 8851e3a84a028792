/*
 * Clamps the time, then shapes it: at 0.5, EaseIn gives 0.125, EaseOut 0.875 and EaseInOut 0.5.
 */
#include "engine/camera/easing.h"

#include "engine/math/scalar.h"

namespace cr {

float Ease(EaseType type, float t) {
  t = Clamp01(t);
  switch (type) {
    case EaseType::Linear:
      return t;
    case EaseType::EaseIn:
      return t * t * t;
    case EaseType::EaseOut: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case EaseType::EaseInOut:
      return t * t * (3 - 2 * t);
  }
  return t;
}

}  // namespace cr
