#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace cr {

/// The executable's command line.
struct AppOptions {
  bool headless = false;
  bool autopilot = false;
  /// Driving notes for the autopilot.
  std::string autopilotPlan;
  /// A probe driver's name ("gas", "gas-release", "random"); empty: none.
  std::string probe;
  /// Print the vehicle's position once a second.
  bool trace = false;
  /// Stop after this many frames (0: run until quit).
  int frames = 0;
  std::string scene = "StartScene";
  std::optional<int> level;
  std::string replayFile;
  /// A kept run to play headless and judge: what it proves, or why it is refused.
  std::string verifyFile;
  std::string recordFile;
  std::string screenshotFile;
  /// Draw the whole level into this PNG after the run's frames (one unless --frames says more).
  std::string panoramaFile;
  std::string dataDir;
  std::string assetsDir;
  std::optional<std::string> configHost;
  std::optional<std::string> language;
  /// "auto", "software" or an SDL render driver name; unset: the settings file's, else "auto".
  std::optional<std::string> renderer;
  /// "WIDTHxHEIGHT" in pixels (also the size of a headless picture).
  std::optional<std::string> windowSize;
  bool fullscreen = false;
  std::uint64_t seed = 0;
};

/// "1280x720" as its width and height; nullopt unless both are whole numbers from 160 to 8192.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

/// Parses argv; returns an exit code when the program should stop at once (help, bad options).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace cr
