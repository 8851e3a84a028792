#pragma once
#include <filesystem>

namespace cr::sound {

class Signal;
class StereoSignal;

/// Writes `signal` as a 16-bit mono WAV (clipped to full scale, rounded to nearest); throws
/// std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const Signal& signal);

/// Writes `signal` as stereo Ogg Vorbis at `quality` (0 small .. 1 best), the same way.
void WriteOgg(const std::filesystem::path& file, const StereoSignal& signal, double quality);

}  // namespace cr::sound
