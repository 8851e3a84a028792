// sound-generator <output folder>: synthesises every sound of the game, deterministically, and
// prints each file's level so a change in balance shows up in review.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sound_generator/impact_sounds.h"
#include "tools/sound_generator/intro_sounds.h"
#include "tools/sound_generator/jingles.h"
#include "tools/sound_generator/mechanism_sounds.h"
#include "tools/sound_generator/music.h"
#include "tools/sound_generator/signal.h"
#include "tools/sound_generator/sound_effects.h"
#include "tools/sound_generator/sound_writer.h"
#include "tools/sound_generator/stereo_signal.h"

namespace {

using cr::sound::Signal;
using cr::sound::StereoSignal;

// One rendered effect waiting to be written. main fills a list of these before it writes the first
// file, then rotates, checks, writes and reports them one by one.
struct Effect {
  std::string file;
  // True when the sound repeats end to end: main then moves its start to the calmest join and
  // prints the seam figure.
  bool loop;
  Signal signal;
};

// Vorbis quality for the music: about 110 kbit/s, transparent for this material.
constexpr double kMusicQuality = 0.3;

/// The jump across a loop's seam against the typical (root mean square) step between neighbouring
/// samples: a seamless loop's seam is one more ordinary step.
double SeamRatio(const Signal& signal) {
  double sum = 0.0;
  // Starts at 1 because each step looks back one sample, which gives size - 1 steps. The signal
  // therefore needs at least two samples, and they must not all be equal, or the division below is
  // by zero.
  for (std::size_t i = 1; i < signal.size(); ++i) {
    const double step = signal[i] - signal[i - 1];
    sum += step * step;
  }
  const double typical = std::sqrt(sum / static_cast<double>(signal.size() - 1));
  // For samples 0, 0.1, 0.2, 0.1 the steps are 0.1, 0.1 and -0.1, so the typical step is 0.1. The
  // seam jumps from 0.1 back to 0, giving a ratio of 1.
  return std::abs(signal[0] - signal[signal.size() - 1]) / typical;
}

// Only the length and rate are taken from `signal`; level and seam come in separately, so a stereo
// piece can pass one channel here with figures that cover both.
void Report(const std::string& file, const Signal& signal, int channels, double peak, double rms, bool loop,
            double seam, std::uintmax_t bytes) {
  // Levels are relative to full scale: a peak of 1.0 prints as 0 dB and 0.5 as about -6.02. Column
  // widths must match the header row printed in main.
  std::printf("%-24s %6d %2d %8.3f %8.2f %8.2f %9.1f", file.c_str(), signal.sampleRate(), channels,
              static_cast<double>(signal.size()) / signal.sampleRate(), 20.0 * std::log10(peak), 20.0 * std::log10(rms),
              static_cast<double>(bytes) / 1024.0);
  if (loop) std::printf("   seam %.2f x typical step", seam);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 for wrong usage, 1 for a failure while rendering or writing, 0 when every file
  // was written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  try {
    namespace sound = cr::sound;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    // The order here is the order of writing and of the printed rows. Everything is rendered
    // first, so an exception from a generator leaves no effect file written.
    std::vector<Effect> effects;
    effects.push_back({"engine_idle.wav", true, sound::EngineIdle()});
    effects.push_back({"engine_rev.wav", true, sound::EngineRev()});
    effects.push_back({"thruster.wav", true, sound::Thruster()});
    effects.push_back({"cookie_pickup.wav", false, sound::CookiePickup()});
    // Variants count from 1, and the same number goes into the file name and the generator.
    for (int i = 1; i <= 3; ++i)
      effects.push_back({"hero_excited_" + std::to_string(i) + ".wav", false, sound::HeroExcited(i)});
    for (int i = 1; i <= 2; ++i)
      effects.push_back({"hero_collision_" + std::to_string(i) + ".wav", false, sound::HeroCollision(i)});
    effects.push_back({"hero_finished.wav", false, sound::HeroFinished()});
    effects.push_back({"ui_click.wav", false, sound::UiClick()});
    effects.push_back({"pause_open.wav", false, sound::PauseChime(true)});
    effects.push_back({"pause_close.wav", false, sound::PauseChime(false)});
    effects.push_back({"denied.wav", false, sound::Denied()});
    effects.push_back({"landing.wav", false, sound::Landing()});
    effects.push_back({"impact.wav", false, sound::Impact()});
    effects.push_back({"meteor_dive.wav", false, sound::MeteorDive()});
    effects.push_back({"meteor_hit.wav", false, sound::MeteorHit()});
    effects.push_back({"collapse.wav", false, sound::Collapse()});
    effects.push_back({"button.wav", false, sound::ButtonPress()});
    effects.push_back({"lever.wav", false, sound::LeverPull()});
    effects.push_back({"elevator_doors.wav", false, sound::ElevatorDoors()});
    effects.push_back({"elevator_bell.wav", false, sound::ElevatorBell()});
    effects.push_back({"lift_motor.wav", true, sound::LiftMotor()});
    effects.push_back({"platform_rumble.wav", true, sound::PlatformRumble()});
    effects.push_back({"bridge_creak.wav", true, sound::BridgeCreak()});
    effects.push_back({"elevator_hum.wav", true, sound::ElevatorHum()});
    effects.push_back({"jingle_win.wav", false, sound::WinJingle()});
    effects.push_back({"jingle_loss.wav", false, sound::LossJingle()});
    effects.push_back({"intro_explosion.wav", false, sound::Explosion()});
    effects.push_back({"intro_horn.wav", false, sound::Horn()});
    effects.push_back({"intro_music.wav", false, sound::IntroMusic()});

    std::uintmax_t total = 0;
    std::printf("%-24s %6s %2s %8s %8s %8s %9s\n", "file", "rate", "ch", "seconds", "peak dB", "rms dB", "KiB");
    for (Effect& effect : effects) {
      // Must come before writing and reporting, so that the file and its seam figure both use the
      // new start. Any position in the loop may become the start.
      if (effect.loop) effect.signal.Rotate(sound::CalmestJoin({&effect.signal}, 0, effect.signal.size()));
      // A peak of exactly 1.0 passes. Throwing ends the whole run, and files already written stay
      // in the folder.
      if (effect.signal.Peak() > 1.0f) throw std::logic_error(effect.file + " would clip");
      const std::filesystem::path file = folder / effect.file;
      sound::WriteWav(file, effect.signal);
      total += std::filesystem::file_size(file);
      Report(effect.file, effect.signal, 1, effect.signal.Peak(), effect.signal.Rms(), effect.loop,
             SeamRatio(effect.signal), std::filesystem::file_size(file));
    }

    sound::Music music = sound::ComposeMusic();
    // ComposeMusic rotates all three arrangements by one shared join, so with equal lengths the
    // same sample index is the same beat in each. No further rotation happens here, as separate
    // ones would break that.
    if (music.menu.size() != music.calm.size() || music.menu.size() != music.action.size())
      throw std::logic_error("music variants differ in length");
    const struct {
      const char* file;
      const StereoSignal* signal;
    } pieces[] = {
        {"music_menu.ogg", &music.menu}, {"music_calm.ogg", &music.calm}, {"music_action.ogg", &music.action}};
    for (const auto& piece : pieces) {
      const StereoSignal& signal = *piece.signal;
      if (signal.Peak() > 1.0f) throw std::logic_error(std::string(piece.file) + " would clip");
      const std::filesystem::path file = folder / piece.file;
      sound::WriteOgg(file, signal, kMusicQuality);
      total += std::filesystem::file_size(file);
      // The left channel stands in for the length and rate, while the seam shown is the worse of
      // the two channels.
      Report(piece.file, signal.left, 2, signal.Peak(), signal.Rms(), true,
             std::max(SeamRatio(signal.left), SeamRatio(signal.right)), std::filesystem::file_size(file));
    }
    // The 3 counts the entries of `pieces` and must change with them. Sizes are divided by 1024
    // twice, so one MB here is 1,048,576 bytes.
    std::printf("%zu files, %.2f MB\n", effects.size() + 3, static_cast<double>(total) / (1024.0 * 1024.0));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sound-generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
