#pragma once
#include <string>

namespace cr {

/// Settings the executable hands to the game (command line over the settings file).
struct GameSettings {
  /// Where the remote configuration comes from: a host name (HTTPS) or a full "scheme://host[:port]"
  /// base. Empty: no configuration is fetched and the request fails at once.
  std::string configHost;

  static GameSettings& Current();
};

}  // namespace cr
