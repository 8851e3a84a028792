#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cr {

/// A sound decoded into 16-bit PCM, mono or stereo, kept in memory for the clip's life. The OpenAL
/// buffer is made the first time a source plays it.
class AudioClip {
 public:
  /// Decodes a sound file (WAV, OGG, FLAC, ... as libsndfile reads them). A relative path is taken
  /// under the current runtime's assets folder ("audio/engine_idle.wav"). Clips are shared by path
  /// while anything holds them. Null, with the reason in the debug log, when the file cannot be read
  /// or has more than two channels.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

  /// A clip from interleaved samples (generated sounds, tests); throws std::invalid_argument unless
  /// there are 1 or 2 channels, a positive frequency and whole frames.
  AudioClip(std::string name, std::vector<std::int16_t> interleaved, int channels, int frequency);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The path it was loaded from, or the name it was made with.
  const std::string& name() const { return name_; }
  /// Sample rate in Hz.
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  /// Length in sample frames (one sample per channel each).
  int samples() const { return static_cast<int>(data_.size()) / channels_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  /// Interleaved PCM.
  const std::vector<std::int16_t>& data() const { return data_; }

 private:
  friend class AudioSource;
  /// The OpenAL buffer holding the samples, made on first use; 0 when audio is silent.
  unsigned int Buffer() const;

  std::string name_;
  std::vector<std::int16_t> data_;
  int channels_;
  int frequency_;
  mutable unsigned int buffer_ = 0;
};

}  // namespace cr
