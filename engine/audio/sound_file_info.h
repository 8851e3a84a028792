#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace cr {

/// The format and length of a sound file, read from its headers alone: what a silent run needs to
/// follow playback on the game clock without opening a decoder.
struct SoundFileInfo {
  int channels = 0;
  int rate = 0;
  std::int64_t frames = 0;
};

/// 16-bit PCM WAV and Ogg Vorbis; nullopt for other or damaged files (decode those to know).
std::optional<SoundFileInfo> ReadSoundFileInfo(const std::filesystem::path& file);

}  // namespace cr
