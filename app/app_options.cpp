#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace cr {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options) {
  CLI::App cli{"Cookie Rover: drive the rover, collect the cookies."};
  cli.add_flag("--headless", options.headless, "No window: render offscreen, 1/60 s per frame, print what happens");
  cli.add_flag("--autopilot", options.autopilot, "Let the computer drive (with --record: make a driver run)");
  cli.add_flag("--trace", options.trace, "Print the vehicle's position, speed and angle once a second");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", options.scene, "First scene (default StartScene)");
  cli.add_option("--level", options.level, "Start level N (0-11) directly")->check(CLI::Range(0, 11));
  cli.add_option("--replay", options.replayFile, "Play a recorded run headless")->check(CLI::ExistingFile);
  cli.add_option("--record", options.recordFile, "Record this run's input to FILE");
  cli.add_option("--screenshot", options.screenshotFile, "Write the last frame as a PNG");
  cli.add_option("--panorama", options.panoramaFile, "Draw the whole level, objects marked, into a PNG");
  cli.add_option("--data-dir", options.dataDir, "Folder for preferences, settings and analytics");
  cli.add_option("--assets", options.assetsDir, "Assets folder (default: the source tree's)");
  cli.add_option("--config-host", options.configHost, "Remote configuration host or base URL");
  cli.add_option("--language", options.language, "Language name (English, Arabic, ...)");
  cli.add_option("--seed", options.seed, "Random seed");
  cli.add_option("--renderer", options.renderer, "auto (default), software, opengl, opengles2, ...");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }
  return std::nullopt;
}

}  // namespace cr
