#include "engine/audio/audio_clip.h"

#include <AL/al.h>

#include <stdexcept>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_file_info.h"
#include "engine/core/asset_cache.h"
#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace cr {
namespace {
// Decoders may deliver fewer frames than announced (truncated files): what was read is kept.
std::vector<std::int16_t> ReadAll(SoundDecoder& sound) {
  const auto channels = static_cast<std::size_t>(sound.channels());
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(sound.frames()) * channels);
  pcm.resize(static_cast<std::size_t>(sound.Read(pcm.data(), sound.frames())) * channels);
  return pcm;
}

// Without a current runtime a relative path is returned as it is, so it is then taken from the
// working directory.
std::filesystem::path Resolve(const std::filesystem::path& path) {
  if (path.is_absolute() || !Runtime::HasCurrent()) return path;
  return Runtime::Current().options().assetsDir / path;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Read(const std::filesystem::path& file, const std::string& name) {
  if (const std::string refusal = AssetFileRefusal(CurrentAssetsRoot(), file); !refusal.empty()) {
    Log::Error("audio: " + file.string() + ": " + refusal);
    return nullptr;
  }
  // Silent audio needs only the length, which the headers tell without decoding.
  if (!AudioDevice::Open())
    if (const std::optional<SoundFileInfo> header = ReadSoundFileInfo(file);
        header && header->channels >= 1 && header->channels <= 2) {
      const bool streamed = static_cast<double>(header->frames) > AudioClip::kStreamLongerThan * header->rate;
      std::shared_ptr<AudioClip> clip(new AudioClip(name, streamed ? file : std::filesystem::path(), header->channels,
                                                    header->rate, static_cast<int>(header->frames)));
      // Decoded if an output turns up after all (one plugged in later).
      if (!streamed) clip->undecoded_ = file;
      return clip;
    }
  // The same decoder as the streams': Ogg through libvorbisfile, the rest through libsndfile.
  SoundDecoder sound(file);
  if (!sound.ok()) return nullptr;  // the decoder has said why
  std::shared_ptr<AudioClip> clip;
  const int channels = sound.channels();
  if (channels < 1 || channels > 2) {
    Log::Error("audio: " + file.string() + " has " + std::to_string(channels) + " channels; clips are mono or stereo");
  } else if (static_cast<double>(sound.frames()) > AudioClip::kStreamLongerThan * sound.rate()) {
    clip.reset(new AudioClip(name, file, channels, sound.rate(), static_cast<int>(sound.frames())));
  } else {
    clip = std::make_shared<AudioClip>(name, ReadAll(sound), channels, sound.rate());
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  const std::filesystem::path file = Resolve(path);
  return AssetCache::Shared().Get<AudioClip>(nullptr, "sound:" + file.lexically_normal().string(),
                                             [&] { return Read(file, path.string()); });
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> interleaved, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(interleaved)), channels_(channels), frequency_(frequency) {
  // The name parameter has been moved from, so messages use name_. This check also has to come
  // before the remainder below, which would divide by zero for 0 channels.
  if (channels != 1 && channels != 2) throw std::invalid_argument("audio clip " + name_ + ": 1 or 2 channels");
  if (frequency <= 0) throw std::invalid_argument("audio clip " + name_ + ": frequency must be positive");
  if (data_.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("audio clip " + name_ + ": samples are not whole frames");
  frames_ = static_cast<int>(data_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int frames)
    : name_(std::move(name)), file_(std::move(file)), channels_(channels), frequency_(frequency), frames_(frames) {}

AudioClip::~AudioClip() {
  if (buffer_ && bufferGeneration_ == AudioDevice::generation() && AudioDevice::IsOpen()) alDeleteBuffers(1, &buffer_);
}

void AudioClip::Decode() const {
  SoundDecoder sound(undecoded_);  // says why when it cannot read the file
  if (sound.ok() && sound.channels() == channels_) data_ = ReadAll(sound);
  undecoded_.clear();
}

unsigned int AudioClip::Buffer() const {
  // A buffer of an output that has closed since is gone with it.
  if (buffer_ && bufferGeneration_ != AudioDevice::generation()) buffer_ = 0;
  if (buffer_ || streamed() || !AudioDevice::Open()) return buffer_;
  if (!undecoded_.empty()) Decode();
  alGetError();  // drop errors left by earlier calls so the check below is about this upload
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data_.data(),
               static_cast<ALsizei>(data_.size() * sizeof(std::int16_t)), frequency_);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("audio: cannot upload clip " + name_);
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffer_ = id;
  bufferGeneration_ = AudioDevice::generation();
  return buffer_;
}

}  // namespace cr
