#pragma once

namespace cr {

class TypeRegistry;

/// Registers the results screen's controller and the music object for scene files and by-name calls.
void RegisterResultsAndMusicTypes(TypeRegistry& registry);

}  // namespace cr
