#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// Shared by the harnesses: each one is a LLVMFuzzerTestOneInput over one of the game's readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace cr::fuzz {

/// The input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A scratch folder of this process, made on first use and removed at exit.
const std::filesystem::path& Scratch();

/// An assets folder of this process inside Scratch(): the game's real assets by links, with real
/// `scenes` and `templates` folders (links to every real file) that a harness writes its input into.
const std::filesystem::path& Assets();

/// Replaces `file` with `text`.
void WriteFile(const std::filesystem::path& file, std::string_view text);

/// Registers the game's component types and layers and silences the log; once per process.
void SetUpGame();

/// Stops the process the way a sanitiser finding would, so that the input is kept as a crash.
[[noreturn]] void Fault(std::string_view what);

}  // namespace cr::fuzz
