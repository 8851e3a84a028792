/*
 * Converts float signals to 16-bit samples and writes them through libsndfile, as mono WAV or
 * stereo Ogg Vorbis. Both public functions build one interleaved buffer and hand it to Write,
 * which closes the file before returning or reporting a short write. WriteOgg then reopens the
 * finished file to replace its stream serial, so that order has to stay.
 */
#include "tools/sound_generator/sound_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "tools/sound_generator/stereo_signal.h"

namespace cr::sound {
namespace {

// Our own conversion, so the bytes do not depend on the library's rounding or clipping.
std::int16_t ToPcm(float sample) {
  // Scaling by 32767 keeps the range symmetric: -1 becomes -32767, and -32768 is never produced.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// `pcm` is interleaved, one value per channel in each frame. A null `quality` leaves the encoder
// setting untouched, as for WAV.
void Write(const std::filesystem::path& file, int format, int rate, int channels, const std::vector<std::int16_t>& pcm,
           const double* quality) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
  if (quality) {
    double level = *quality;
    // Must come before the first samples are written, because the encoder is set up with it.
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &level, sizeof level);
  }
  const sf_count_t frames = static_cast<sf_count_t>(pcm.size()) / channels;
  // In blocks: libvorbis crashes when handed a whole piece of music in one buffer.
  constexpr sf_count_t kBlock = 4096;
  sf_count_t written = 0;
  while (written < frames) {
    // `written` counts frames, not values: after one stereo block of 4096 frames the pointer has
    // moved 8192 values.
    const sf_count_t count = sf_writef_short(out, pcm.data() + written * channels, std::min(kBlock, frames - written));
    // A failed write ends the loop rather than throwing, so the handle is still closed; the frame
    // count below then reports it.
    if (count <= 0) break;
    written += count;
  }
  sf_close(out);
  if (written != frames) throw std::runtime_error("short write to " + file.string());
}

/// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, starting from 0.
std::uint32_t OggCrc(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Each byte enters at the top because this CRC shifts left, testing the highest bit.
    crc ^= static_cast<std::uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

/// libsndfile gives each Ogg stream a random serial number; a fixed one (and the page checksums
/// that follow from it) makes the file the same on every run.
void FixOggSerial(const std::filesystem::path& file, std::uint32_t serial) {
  std::vector<unsigned char> bytes;
  {
    // The inner scope closes the reader before the same path is opened for rewriting.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // `page` is the offset of the current page. A page header has 27 fixed bytes, the last holding
  // the number of segments.
  for (std::size_t page = 0; page + 27 <= bytes.size();) {
    if (bytes[page] != 'O' || bytes[page + 1] != 'g' || bytes[page + 2] != 'g' || bytes[page + 3] != 'S')
      throw std::runtime_error("not an Ogg page in " + file.string());
    const std::size_t segments = bytes[page + 26];
    std::size_t size = 27 + segments;
    // The table after the header lists each segment's length: two segments of 255 and 10 bytes
    // make a page of 27 + 2 + 265 = 294 bytes.
    for (std::size_t i = 0; i < segments; ++i) size += bytes[page + 27 + i];
    if (page + size > bytes.size()) throw std::runtime_error("truncated Ogg page in " + file.string());
    // Serial at byte 14 and checksum at byte 22, both little-endian. The checksum field must be
    // zero while the CRC is taken, and the new serial must already be in place.
    for (int i = 0; i < 4; ++i) {
      bytes[page + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
      bytes[page + 22 + i] = 0;
    }
    const std::uint32_t crc = OggCrc(&bytes[page], size);
    for (int i = 0; i < 4; ++i) bytes[page + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    page += size;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot rewrite " + file.string());
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const Signal& signal) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(signal.size());
  for (const float sample : signal.samples()) pcm.push_back(ToPcm(sample));
  Write(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, signal.sampleRate(), 1, pcm, nullptr);
}

void WriteOgg(const std::filesystem::path& file, const StereoSignal& signal, double quality) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(2 * signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // Left before right in each frame, the channel order of a stereo file.
    pcm.push_back(ToPcm(signal.left[i]));
    pcm.push_back(ToPcm(signal.right[i]));
  }
  Write(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, signal.sampleRate(), 2, pcm, &quality);
  FixOggSerial(file, 0x436f6f6bu);
}

}  // namespace cr::sound
