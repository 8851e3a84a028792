#include "engine/core/build_id.h"

namespace cr {

// A WebAssembly module carries no linker build id, and nothing is loaded beside it.
std::string BuildIdOf(const void*) { return {}; }

std::string BuildIdOfLibrary(std::string_view) { return {}; }

}  // namespace cr
