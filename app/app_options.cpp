/*
 * Turns argv into an AppOptions, or into an exit code when the program should stop at once. Each
 * option is bound by reference to a field of the caller's struct, so the parser converts, checks
 * and stores values itself, and an option left out keeps its field's default. Checks run while
 * parsing, which makes a bad value the same one-line usage error as an unknown option. The window
 * size stays text in the struct: its parser serves here only as a check.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <string>

#include "app/exit_codes.h"
#include "game/common/player_data.h"

namespace cr {

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int width = 0;
  int height = 0;
  // For "1280x720" x is 4: the width reads characters 0 to 3, the height 5 to 7. A missing half,
  // as in "x720" or "1280x", is an empty range, which from_chars reports as an error.
  const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, width);
  const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
  // from_chars stops without an error at the first character that does not fit, so the end
  // pointers are compared too: in "1280x720px" the height reads 720 but stops at the "p", short of
  // the end.
  if (wError != std::errc() || hError != std::errc() || wEnd != text.data() + x || hEnd != text.data() + text.size())
    return std::nullopt;
  // Small enough for any texture the renderer makes, large enough to lay the HUD out.
  if (width < 160 || height < 160 || width > 8192 || height > 8192) return std::nullopt;
  return std::pair{width, height};
}

namespace {

// Levels count from 0. The help text and the range check of --level share this bound, so they
// cannot disagree.
constexpr int kLastLevel = PlayerData::kLevelCount - 1;

constexpr char kFooter[] = R"(Exit status:
  0  the game ran and ended (also --help and --version)
  1  the game could not run: no assets folder, a scene that does not load, a file that cannot be written
  2  a usage error: an unknown option, a bad value, an unknown language or scene, an unreadable file
  3  a replay left its recording, or had no checksum to compare; --verify refused the run

Environment:
  COOKIE_ROVER_ASSETS  the assets folder, when --assets is not given
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG  the language, unless settings.ini or --language choose one
  XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME  where settings, progress and analytics live
)";

}  // namespace

int UsageError(std::string_view message) {
  // The copy can be changed, and it gives fprintf the terminating null that a string_view need not
  // have.
  std::string line(message);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "cookie-rover: %s\n", line.c_str());
  return kExitUsage;
}

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options) {
  CLI::App cli{"Cookie Rover: drive the rover, collect the cookies.", "cookie-rover"};
  cli.footer(kFooter);
  cli.set_version_flag("--version", "cookie-rover " CR_VERSION, "Print the version and exit");
  cli.add_flag("--headless", options.headless, "No window: render offscreen, 1/60 s per frame, print what happens");
  cli.add_flag("--autopilot", options.autopilot, "Let the computer drive (with --record: make a driver run)");
  cli.add_option("--autopilot-plan", options.autopilotPlan, "Level notes for the autopilot (JSON)")
      ->check(CLI::ExistingFile);
  // The check sees only a value that was given, so the empty default (no probe) need not be in the
  // list.
  cli.add_option("--probe", options.probe, "Let a plan-less probe driver drive: gas, gas-release, random (--seed)")
      ->check(CLI::IsMember({"gas", "gas-release", "random"}));
  cli.add_flag("--trace", options.trace, "Print the vehicle's position, speed and angle once a second");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", options.scene, "First scene (default StartScene)");
  cli.add_option("--level", options.level, "Start level N (0-" + std::to_string(kLastLevel) + ") directly")
      ->check(CLI::Range(0, kLastLevel));
  cli.add_option("--replay", options.replayFile, "Play a recorded run headless")->check(CLI::ExistingFile);
  // excludes looks its partner up by name, so --replay must be registered before this option.
  cli.add_option("--verify", options.verifyFile,
                 "Play a kept run headless: the level, time and cookies it proves, or why it is refused")
      ->check(CLI::ExistingFile)
      ->excludes("--replay");
  cli.add_option("--record", options.recordFile, "Record this run's input to FILE");
  cli.add_option("--screenshot", options.screenshotFile, "Write the last frame as a PNG");
  cli.add_option("--panorama", options.panoramaFile, "Draw the whole level, objects marked, into a PNG");
  cli.add_option("--data-dir", options.dataDir, "Folder for preferences, settings and analytics");
  cli.add_option("--assets", options.assetsDir, "Assets folder (default: found beside the program)");
  cli.add_option("--config-host", options.configHost, "Remote configuration host or base URL");
  cli.add_option("--language", options.language, "Language name (English, Arabic, ...; any case)");
  // The validator returns an empty string to accept the text, or else the error message.
  cli.add_option("--window-size", options.windowSize, "Window size in pixels, WIDTHxHEIGHT (e.g. 1280x720)")
      ->check(CLI::Validator(
          [](const std::string& text) {
            return ParseWindowSize(text) ? std::string() : "expected WIDTHxHEIGHT, e.g. 1280x720";
          },
          "WxH"));
  cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen (F11 switches while playing)");
  cli.add_option("--seed", options.seed, "Random seed");
  cli.add_option("--renderer", options.renderer, "auto (default), software, opengl, opengles2, ...");
  try {
    // Requests for help and version end the parse with an exception as well, so the catch also
    // handles successful stops.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version go to stdout with status 0; everything else is a usage error of one line.
    if (error.get_exit_code() == 0) return cli.exit(error);
    return UsageError(std::string(error.what()) + " (see --help)");
  }
  // Empty means carry on. Help returns an optional holding 0, so a caller must test whether there
  // is a value, not whether it is zero.
  return std::nullopt;
}

}  // namespace cr
