/*
 * Passes device polling and the deferring of updates on to OpenAL Soft.
 */
#include "engine/audio/openal_extensions.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

namespace cr::openal_extensions {

bool Connected(ALCdevice* device) {
  // Preset to connected, so a query that fails still reports true.
  ALCint connected = 1;
  alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
  return connected != 0;
}

void DeferUpdates() { alDeferUpdatesSOFT(); }

void ProcessUpdates() { alProcessUpdatesSOFT(); }

}  // namespace cr::openal_extensions
