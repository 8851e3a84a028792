#pragma once
#include <filesystem>

namespace cr {

/// Where this run keeps the player's files. With --data-dir every file lives in that one folder
/// (a portable folder, tests). Otherwise by the XDG rules: settings.ini and pad mappings in the
/// config folder, progress and screenshots in the data folder, the analytics log in the state
/// folder. Earlier versions kept everything in the data folder; their settings and analytics log
/// are moved once to the new places.
struct UserFiles {
  std::filesystem::path settings;
  std::filesystem::path preferences;
  std::filesystem::path analytics;
  std::filesystem::path screenshots;
  /// SDL game-controller mapping files read at start-up, where present (config, then data folder).
  std::filesystem::path configMappings;
  std::filesystem::path dataMappings;

  static UserFiles Find(const std::filesystem::path& dataDir);
};

}  // namespace cr
