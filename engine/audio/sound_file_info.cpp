/*
 * Finds channels, rate and length by parsing container headers, without decoding audio.
 * ReadSoundFileInfo picks a parser by the first four bytes, and each parser gives nullopt as soon
 * as something does not fit. WAV length comes from the data chunk's size, Ogg Vorbis length from
 * the last page of the stream.
 */
#include "engine/audio/sound_file_info.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace cr {
namespace {

// Starts at the highest byte and shifts down: 0x44 0xAC gives 0xAC44, or 44100. The unsigned cast
// keeps bytes above 0x7F from sign-extending over the rest.
std::uint64_t LittleEndian(const char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

std::optional<SoundFileInfo> WavInfo(std::ifstream& in) {
  char riff[12];
  if (!in.read(riff, 12) || std::string_view(riff, 4) != "RIFF" || std::string_view(riff + 8, 4) != "WAVE")
    return std::nullopt;
  SoundFileInfo info;
  int blockAlign = 0;
  char chunk[8];
  while (in.read(chunk, 8)) {
    const std::uint64_t size = LittleEndian(chunk + 4, 4);
    const std::string_view id(chunk, 4);
    if (id == "fmt ") {
      char format[16];
      if (size < 16 || !in.read(format, 16)) return std::nullopt;
      const auto tag = LittleEndian(format, 2), bits = LittleEndian(format + 14, 2);
      if (tag != 1 || bits != 16) return std::nullopt;  // plain 16-bit PCM only
      info.channels = static_cast<int>(LittleEndian(format + 2, 2));
      info.rate = static_cast<int>(LittleEndian(format + 4, 4));
      blockAlign = static_cast<int>(LittleEndian(format + 12, 2));
      // Skips any format bytes past the 16 read, plus the pad byte that follows a chunk of odd
      // size.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      // Also rejects a data chunk that comes before the format chunk, when blockAlign is still 0
      // and could not be divided by.
      if (blockAlign <= 0 || info.rate <= 0) return std::nullopt;
      info.frames = static_cast<std::int64_t>(size) / blockAlign;
      return info;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return std::nullopt;
}

// The first page holds the identification header; the last page's granule position is the
// number of the last frame decoded.
std::optional<SoundFileInfo> OggVorbisInfo(std::ifstream& in) {
  char first[58];
  if (!in.read(first, sizeof first) || std::string_view(first, 4) != "OggS") return std::nullopt;
  const int segments = static_cast<unsigned char>(first[26]);
  // The packet starts after the 27-byte page header and its segment table, so at byte 28 for the
  // single segment accepted below.
  const char* packet = first + 27 + segments;
  if (segments != 1 || packet + 16 > first + sizeof first || std::string_view(packet, 7) != "\x01vorbis")
    return std::nullopt;
  SoundFileInfo info;
  info.channels = static_cast<unsigned char>(packet[11]);
  info.rate = static_cast<int>(LittleEndian(packet + 12, 4));
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // An Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes, so this much always holds a whole
  // final page.
  const std::streamoff tail = std::min<std::streamoff>(length, 65536);
  std::vector<char> end(static_cast<std::size_t>(tail));
  in.seekg(length - tail);
  if (!in.read(end.data(), tail) || info.channels <= 0 || info.rate <= 0) return std::nullopt;
  // Searches backwards from the last place where a whole page header still fits, which keeps the
  // reads below inside the buffer.
  for (std::streamoff at = tail - 27; at >= 0; --at) {
    const char* page = end.data() + at;
    if (std::memcmp(page, "OggS", 4) == 0 && (page[5] & 4) != 0) {  // the end-of-stream page
      info.frames = static_cast<std::int64_t>(LittleEndian(page + 6, 8));
      return info;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<SoundFileInfo> ReadSoundFileInfo(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4];
  if (!in.read(magic, 4)) return std::nullopt;
  // Both parsers check the signature themselves and expect to start at byte 0.
  in.seekg(0);
  if (std::string_view(magic, 4) == "RIFF") return WavInfo(in);
  if (std::string_view(magic, 4) == "OggS") return OggVorbisInfo(in);
  return std::nullopt;
}

}  // namespace cr
