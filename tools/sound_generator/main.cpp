// sound-generator <output folder>: synthesises every sound of the game, deterministically, and
// prints each file's level so a change in balance shows up in review.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/sound_generator/intro_sounds.h"
#include "tools/sound_generator/music.h"
#include "tools/sound_generator/signal.h"
#include "tools/sound_generator/sound_effects.h"
#include "tools/sound_generator/wav_writer.h"

namespace {

using cr::sound::Signal;

struct Output {
  std::string file;
  bool loop;
  Signal signal;
};

/// The jump across a loop's seam next to the largest jump inside it: a seamless loop's seam is
/// no bigger than its ordinary steps.
std::string SeamReport(const Signal& signal) {
  float largest = 0.0f;
  for (std::size_t i = 1; i < signal.size(); ++i) largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
  const float seam = std::abs(signal[0] - signal[signal.size() - 1]);
  char text[64];
  std::snprintf(text, sizeof text, "seam step %.4f (largest %.4f)", static_cast<double>(seam),
                static_cast<double>(largest));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    cr::sound::Music music = cr::sound::ComposeMusic();
    if (music.menu.size() != music.calm.size() || music.menu.size() != music.action.size())
      throw std::logic_error("music variants differ in length");

    std::vector<Output> outputs;
    outputs.push_back({"engine_idle.wav", true, cr::sound::EngineIdle()});
    outputs.push_back({"engine_rev.wav", true, cr::sound::EngineRev()});
    outputs.push_back({"thruster.wav", true, cr::sound::Thruster()});
    outputs.push_back({"cookie_pickup.wav", false, cr::sound::CookiePickup()});
    for (int i = 1; i <= 3; ++i)
      outputs.push_back({"hero_excited_" + std::to_string(i) + ".wav", false, cr::sound::HeroExcited(i)});
    for (int i = 1; i <= 2; ++i)
      outputs.push_back({"hero_collision_" + std::to_string(i) + ".wav", false, cr::sound::HeroCollision(i)});
    outputs.push_back({"hero_finished.wav", false, cr::sound::HeroFinished()});
    outputs.push_back({"ui_click.wav", false, cr::sound::UiClick()});
    outputs.push_back({"intro_explosion.wav", false, cr::sound::Explosion()});
    outputs.push_back({"intro_horn.wav", false, cr::sound::Horn()});
    outputs.push_back({"intro_music.wav", false, cr::sound::IntroMusic()});
    outputs.push_back({"music_menu.wav", true, std::move(music.menu)});
    outputs.push_back({"music_calm.wav", true, std::move(music.calm)});
    outputs.push_back({"music_action.wav", true, std::move(music.action)});

    std::uintmax_t total = 0;
    std::printf("%-22s %6s %8s %7s %8s %8s\n", "file", "rate", "samples", "seconds", "peak dB", "rms dB");
    for (const Output& output : outputs) {
      const Signal& signal = output.signal;
      if (signal.Peak() > 1.0f) throw std::logic_error(output.file + " would clip");
      const std::filesystem::path file = folder / output.file;
      cr::sound::WriteWav(file, signal);
      total += std::filesystem::file_size(file);
      std::printf("%-22s %6d %8zu %7.3f %8.2f %8.2f  %s\n", output.file.c_str(), signal.sampleRate(), signal.size(),
                  static_cast<double>(signal.size()) / signal.sampleRate(),
                  static_cast<double>(cr::sound::ToDecibels(signal.Peak())),
                  static_cast<double>(cr::sound::ToDecibels(signal.Rms())),
                  output.loop ? SeamReport(signal).c_str() : "");
    }
    std::printf("%zu files, %.2f MB\n", outputs.size(), static_cast<double>(total) / (1024.0 * 1024.0));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sound-generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
