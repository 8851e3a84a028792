#pragma once

namespace cr {

class TypeRegistry;

/// Registers the audio components for scene files and by-name calls.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace cr
