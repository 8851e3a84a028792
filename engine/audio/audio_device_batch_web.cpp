#include "engine/audio/audio_device.h"

namespace cr {

// Web Audio's OpenAL applies every change as it is made, between two of the browser's audio
// callbacks, so changes made together are heard together without deferring them.
AudioDevice::Batch::Batch() = default;
AudioDevice::Batch::~Batch() = default;

}  // namespace cr
