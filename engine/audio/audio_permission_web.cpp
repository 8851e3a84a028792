#include <emscripten.h>

#include "engine/audio/audio_permission.h"

namespace cr::audio_permission {
namespace {

// An AudioContext made before the page's first gesture starts suspended, and the browser warns
// about it at every sound. Browsers without the activation API get the output at once, as before
// (emscripten resumes it on a later key or touch).
EM_JS(int, PageHadGesture, (), { return !navigator.userActivation || navigator.userActivation.hasBeenActive; });

}  // namespace

bool Granted() { return PageHadGesture() != 0; }

}  // namespace cr::audio_permission
