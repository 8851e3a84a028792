/*
 * Opens a sound with libvorbisfile first and falls back to libsndfile, then sends each seek and
 * read to whichever library took the file. Positions and counts are in frames, one sample per
 * channel, whichever library is behind them.
 */
#include "engine/audio/sound_decoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <string>

#include "engine/core/log.h"

namespace cr {

struct SoundDecoder::Impl {
  // Exactly one of the two is open.
  OggVorbis_File vorbis{};
  bool isVorbis = false;
  SNDFILE* sound = nullptr;

  ~Impl() {
    if (isVorbis) ov_clear(&vorbis);
    if (sound) sf_close(sound);
  }
};

SoundDecoder::SoundDecoder(const std::filesystem::path& file) {
  auto impl = std::make_unique<Impl>();
  // A failed ov_fopen leaves nothing for ov_clear to free, so isVorbis is set only on success.
  if (ov_fopen(file.c_str(), &impl->vorbis) == 0) {
    impl->isVorbis = true;
    const vorbis_info* info = ov_info(&impl->vorbis, -1);
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    frames_ = ov_pcm_total(&impl->vorbis, -1);
  } else {
    SF_INFO info{};
    impl->sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!impl->sound) {
      Log::Error("audio: cannot read " + file.string() + ": " + sf_strerror(nullptr));
      return;
    }
    channels_ = info.channels;
    rate_ = info.samplerate;
    frames_ = info.frames;
  }
  // Handed over only after a successful open, so a null impl_ is what marks an unreadable file.
  impl_ = std::move(impl);
}

SoundDecoder::~SoundDecoder() = default;

bool SoundDecoder::Seek(std::int64_t frame) {
  if (!impl_) return false;
  if (impl_->isVorbis) return ov_pcm_seek(&impl_->vorbis, frame) == 0;
  return sf_seek(impl_->sound, frame, SEEK_SET) == frame;
}

std::int64_t SoundDecoder::Read(std::int16_t* out, std::int64_t count) {
  if (!impl_) return 0;
  if (!impl_->isVorbis) return sf_readf_short(impl_->sound, out, count);
  // ov_read hands out at most one decoded packet per call.
  const std::int64_t frameBytes = 2 * static_cast<std::int64_t>(channels_);
  std::int64_t done = 0;
  while (done < count) {
    int section = 0;
    // The size is in bytes: 100 stereo frames still wanted ask for 400. The constants 0, 2, 1
    // select little-endian, 16-bit, signed samples.
    const long bytes = ov_read(&impl_->vorbis, reinterpret_cast<char*>(out + done * channels_),
                               static_cast<int>((count - done) * frameBytes), 0, 2, 1, &section);
    if (bytes <= 0) break;  // the end, or a damaged page: stop there
    done += bytes / frameBytes;
  }
  return done;
}

}  // namespace cr
