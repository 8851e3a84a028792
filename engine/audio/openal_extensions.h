#pragma once
// The OpenAL Soft extensions AudioDevice uses, apart: the browser's OpenAL (emscripten's, over Web
// Audio) has none of them. Included by engine/audio only.
#include <AL/alc.h>

namespace cr::openal_extensions {

/// False once `device` has gone away (ALC_EXT_disconnect); true where that cannot be told.
bool Connected(ALCdevice* device);
/// Holds the mixer's view of the changes that follow until ProcessUpdates (AL_SOFT_deferred_updates).
void DeferUpdates();
void ProcessUpdates();

}  // namespace cr::openal_extensions
