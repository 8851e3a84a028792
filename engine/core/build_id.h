#pragma once
#include <string>
#include <string_view>

namespace cr {

/// The linker's build id (GNU note, in hex) of the loaded program or library that holds
/// `address`: two files with the same id were made by the same build. Empty where there is none.
std::string BuildIdOf(const void* address);
/// The same for the first loaded shared library whose file name holds `namePart` ("libbox2d");
/// empty when none is loaded (the library was linked in statically).
std::string BuildIdOfLibrary(std::string_view namePart);

}  // namespace cr
