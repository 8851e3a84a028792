#pragma once
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_types.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr::testing {

/// A runtime over a fresh temporary assets folder, audio on the null backend.
class AudioTest : public ::testing::Test {
 protected:
  // 6,000 Hz makes one 60 Hz frame exactly 100 sample frames.
  static constexpr int kRate = 6000;
  static constexpr int kFramesPerTick = kRate / 60;

  AudioTest() {
    AudioDevice::UseNullBackend();
    RegisterAudioTypes(TypeRegistry::Current());
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "cr-audio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    assets = pattern;
    runtime = std::make_unique<Runtime>(RuntimeOptions{.assetsDir = assets});
  }
  ~AudioTest() override {
    runtime.reset();
    std::error_code error;
    std::filesystem::remove_all(assets, error);
    Log::SetEcho(true);
  }

  /// Writes a sound file under the assets folder with libsndfile; `format` is a libsndfile format.
  void WriteSound(const std::string& relativePath, const std::vector<std::int16_t>& interleaved, int channels, int rate,
                  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    const auto path = assets / relativePath;
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_writef_short(file, interleaved.data(), static_cast<sf_count_t>(interleaved.size()) / channels);
    sf_close(file);
  }

  void WriteAsset(const std::string& relativePath, const std::string& text) {
    const auto path = assets / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  /// A mono clip of `seconds` at kRate whose sample i is i modulo 1000.
  static std::shared_ptr<AudioClip> Tone(float seconds, std::string name = "tone") {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(i % 1000);
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), 1, kRate);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Frame(1.0 / 60);
  }

  std::filesystem::path assets;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace cr::testing
