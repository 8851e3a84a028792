#include "engine/audio/audio_permission.h"

namespace cr::audio_permission {

// A desktop program may play sound from its first frame.
bool Granted() { return true; }

}  // namespace cr::audio_permission
