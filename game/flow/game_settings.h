#pragma once
#include <filesystem>
#include <string>

namespace cr {

/// Settings the executable hands to the game (command line over the settings file).
struct GameSettings {
  /// Where the remote configuration comes from: a host name (HTTPS) or a full "scheme://host[:port]"
  /// base. Empty: no configuration is fetched and the request fails at once.
  std::string configHost;
  /// The analytics log, written unless the player turned it off (PlayerSettings).
  std::filesystem::path analyticsFile;
  /// Where screenshots the player takes go.
  std::filesystem::path screenshotsFolder;

  static GameSettings& Current();
};

}  // namespace cr
