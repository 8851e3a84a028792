/*
 * Works out the paths of the player's files from the app name and the given data folder.
 */
#include "app/user_files.h"

#include "engine/services/data_folder.h"

namespace cr {

UserFiles UserFiles::Find(const std::filesystem::path& dataDir) {
  constexpr char kApp[] = "cookie-rover";
  const std::filesystem::path config = DataFolder::Resolve(kApp, dataDir, UserFolder::Config);
  const std::filesystem::path data = DataFolder::Resolve(kApp, dataDir, UserFolder::Data);
  const std::filesystem::path state = DataFolder::Resolve(kApp, dataDir, UserFolder::State);
  UserFiles files;
  // The path MoveOnce returns is the one used from here on, for the settings and the analytics log
  // alike.
  files.settings = DataFolder::MoveOnce(data / "settings.ini", config / "settings.ini");
  files.analytics = DataFolder::MoveOnce(data / "analytics.jsonl", state / "analytics.jsonl");
  // Stays in the data folder, as the screenshots do, so no move is needed.
  files.preferences = data / "preferences.db";
  files.screenshots = data / "screenshots";
  files.configMappings = config / "gamecontrollerdb.txt";
  files.dataMappings = data / "gamecontrollerdb.txt";
  return files;
}

}  // namespace cr
