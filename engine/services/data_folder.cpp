/*
 * Picks a folder by falling through from the explicit path to the environment and then the user
 * database, and creates it before returning.
 */
#include "engine/services/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

fs::path FromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr ? fs::path(value) : fs::path();
}

// An empty HOME counts as unset.
fs::path HomeFolder() {
  fs::path home = FromEnvironment("HOME");
  if (!home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  if (user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  std::error_code error;
  return fs::current_path(error);  // nothing else to go by
}

}  // namespace

fs::path DataFolder::Resolve(std::string_view appName, const fs::path& explicitDir) {
  fs::path folder = explicitDir;
  if (folder.empty()) {
    const fs::path dataHome = FromEnvironment("XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME fails the test: with "data", HOME "/home/u" and appName
    // "game", the result is /home/u/.local/share/game.
    folder = (dataHome.is_absolute() ? dataHome : HomeFolder() / ".local" / "share") / appName;
  }
  std::error_code error;
  // A folder that already exists is not an error.
  fs::create_directories(folder, error);
  if (error) Log::Warning("data folder " + folder.string() + " cannot be created (" + error.message() + ")");
  return folder;
}

}  // namespace cr
