#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cr {

/// A sound, mono or stereo, 16-bit. Short ones are decoded into memory and made into one OpenAL
/// buffer the first time a source plays them; long ones (music) are streamed: the clip only knows
/// its file and format, and each source playing it decodes a little at a time.
class AudioClip {
 public:
  /// Files longer than this are streamed rather than decoded whole: the music pieces, not the
  /// effects and jingles (the intro's 15 s tune plays as a one-shot over other sound, which a
  /// streamed clip cannot).
  static constexpr float kStreamLongerThan = 30.0f;

  /// Reads a sound file (WAV, OGG, FLAC, ... as libsndfile reads them). A relative path is taken
  /// under the current runtime's assets folder ("audio/engine_idle.wav"). Clips are shared by path,
  /// kept as AssetCache keeps assets. Null, with the reason in the debug log, when the file cannot be read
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
  int samples() const { return frames_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  /// Interleaved PCM; empty for a streamed clip.
  const std::vector<std::int16_t>& data() const { return data_; }
  /// True for a long file played by streaming.
  bool streamed() const { return !file_.empty(); }
  /// The file a streamed clip reads.
  const std::filesystem::path& file() const { return file_; }

 private:
  friend class AudioSource;
  /// A clip without samples in memory: streamed from `file`, or, with no file, one that only
  /// silent audio plays.
  AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int frames);
  /// Decodes a short file, or notes a long one for streaming.
  static std::shared_ptr<AudioClip> Read(const std::filesystem::path& file, const std::string& name);
  /// The OpenAL buffer holding the samples, made on first use; 0 when audio is silent.
  unsigned int Buffer() const;
  void Decode() const;

  std::string name_;
  std::filesystem::path file_;
  mutable std::vector<std::int16_t> data_;
  /// A short clip read while audio was silent knows its file only; decoded when a buffer is needed.
  mutable std::filesystem::path undecoded_;
  int channels_;
  int frequency_;
  int frames_;
  mutable unsigned int buffer_ = 0;
  // The output the buffer was made on (AudioDevice::generation).
  mutable unsigned bufferGeneration_ = 0;
};

}  // namespace cr
