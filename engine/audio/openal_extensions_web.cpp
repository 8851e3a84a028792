#include "engine/audio/openal_extensions.h"

namespace cr::openal_extensions {

// Web Audio has no device that can be unplugged under the page: the browser moves its output.
bool Connected(ALCdevice*) { return true; }

// Web Audio's OpenAL applies every change as it is made, between two of the browser's audio
// callbacks, so changes made together are heard together without deferring them.
void DeferUpdates() {}

void ProcessUpdates() {}

}  // namespace cr::openal_extensions
