// An animation clip: refused with an AnimationClipError, or sampled across its length.
#include "engine/anim/animation_clip.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  std::shared_ptr<cr::AnimationClip> clip;
  try {
    clip = cr::AnimationClip::Parse(cr::fuzz::AsText(data, size), "fuzz");
  } catch (const cr::AnimationClipError&) {
    return 0;
  }
  for (const cr::AnimationCurve& curve : clip->curves)
    for (float t : {-1.0f, 0.0f, 0.5f * clip->length, clip->length, clip->length + 1})
      (void)curve.Evaluate(t, false), (void)curve.Evaluate(t, true);
  return 0;
}
