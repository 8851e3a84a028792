/*
 * Adds AudioSource to the type registry it is given.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace cr {

void RegisterAudioTypes(TypeRegistry& registry) { registry.Add<AudioSource>(); }

}  // namespace cr
