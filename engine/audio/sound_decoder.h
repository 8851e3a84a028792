#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

namespace cr {

/// Reads a sound file as 16-bit frames from any frame on. Ogg Vorbis goes through libvorbisfile,
/// whose seeks land on the exact sample (libsndfile 1.2's Vorbis seeks can land thousands of frames
/// off, which would put variants of the music out of step); other formats through libsndfile.
class SoundDecoder {
 public:
  /// Opens `file`; when it cannot be read, ok() is false and the reason is in the debug log.
  explicit SoundDecoder(const std::filesystem::path& file);
  ~SoundDecoder();
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;

  bool ok() const { return impl_ != nullptr; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  std::int64_t frames() const { return frames_; }

  /// Reads on from `frame` next; false when the file refuses.
  bool Seek(std::int64_t frame);
  /// Reads up to `count` interleaved frames into `out`; the number read, 0 at the end.
  std::int64_t Read(std::int16_t* out, std::int64_t count);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int channels_ = 0;
  int rate_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace cr
