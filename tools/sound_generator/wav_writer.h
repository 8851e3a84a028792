#pragma once
#include <filesystem>

namespace cr::sound {

class Signal;

/// Writes `signal` as a 16-bit mono WAV (clipped to full scale, rounded to nearest); throws
/// std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const Signal& signal);

}  // namespace cr::sound
