#pragma once
#include <filesystem>

namespace cr {

/// The folder the running program was started from, as SDL finds it on each platform (the
/// resolved /proc/self/exe on Linux); empty when it cannot tell.
std::filesystem::path ExecutableFolder();

}  // namespace cr
