/*
 * Fades an image's alpha with a routine that writes fadeAlpha_ once per frame, while fade_ holds
 * its id, or 0 when none runs.
 */
#include "engine/ui/image.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/scalar.h"

namespace cr {
namespace {
constexpr float kFadeTolerance = 1e-4f;
}  // namespace

void Image::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // Two running fades would both write fadeAlpha_, so the earlier one is stopped first.
  if (fade_) StopRoutine(std::exchange(fade_, 0));
  if (duration <= 0 || !gameObject().activeInHierarchy()) {
    fadeAlpha_ = alpha;
    return;
  }
  fade_ = StartRoutine(Fade(fadeAlpha_, alpha, duration, ignoreTimeScale));
}

Routine Image::Fade(float from, float to, float duration, bool ignoreTimeScale) {
  float elapsed = 0;
  float progress = 0;
  while (progress < 1) {
    co_await NextFrame{};
    elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Frame times summed in floats fall just short of round durations: close enough is done.
    progress = elapsed >= duration - kFadeTolerance ? 1.0f : elapsed / duration;
    // Fading 1 to 0 over 0.5 s, 0.25 s elapsed gives progress 0.5 and alpha 0.5; the last step
    // uses exactly 1 and lands on the target.
    fadeAlpha_ = Lerp(from, to, progress);
  }
  fade_ = 0;
}

void Image::Bind(TypeBuilder<Image>& type) {
  CR_FIELDS(type, color, fillCenter, preserveAspect, raycastTarget, border);
  CR_ASSET_FIELDS(type, Art, sprite);
  CR_METHODS(type, SetAlpha);
}

}  // namespace cr
