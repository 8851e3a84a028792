/*
 * Converts a mono signal to 16-bit samples in memory and writes them to a WAV file in a single
 * libsndfile call. The file is opened first, so an unwritable path throws before any conversion.
 */
#include "tools/sound_generator/wav_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tools/sound_generator/signal.h"

namespace cr::sound {

void WriteWav(const std::filesystem::path& file, const Signal& signal) {
  SF_INFO info{};
  info.samplerate = signal.sampleRate();
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
  // Our own conversion, so the bytes do not depend on the library's rounding or clipping.
  std::vector<std::int16_t> pcm;
  pcm.reserve(signal.size());
  for (const float sample : signal.samples())
    pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
  const sf_count_t written = sf_write_short(out, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  // Closed before the count is checked, so a short write does not leak the handle. With one
  // channel, items and frames are the same number.
  sf_close(out);
  if (written != static_cast<sf_count_t>(pcm.size())) throw std::runtime_error("short write to " + file.string());
}

}  // namespace cr::sound
