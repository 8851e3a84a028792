/*
 * Works out where a user's files live, and moves a file there from an earlier place. Resolve takes
 * the explicit folder, then the environment variable, then a default under the home folder, and
 * creates the result. MoveOnce tries a plain rename and falls back to a copy. Both still return a
 * path when the file system refuses.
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

fs::path HomeFolder() {
  // HOME set to an empty string counts as unset.
  fs::path home = FromEnvironment("HOME");
  if (!home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  if (user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  std::error_code error;
  return fs::current_path(error);  // nothing else to go by
}

}  // namespace

fs::path DataFolder::Resolve(std::string_view appName, const fs::path& explicitDir, UserFolder kind) {
  fs::path folder = explicitDir;
  if (folder.empty()) {
    struct Rule {
      const char* variable;
      const char* underHome;
    };
    static constexpr Rule kRules[] = {
        {"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"}, {"XDG_STATE_HOME", ".local/state"}};
    // Indexed by the enum's value, so the rows must keep the order Config, Data, State.
    const Rule& rule = kRules[static_cast<int>(kind)];
    const fs::path home = FromEnvironment(rule.variable);
    // A relative value is ignored like a missing one: with HOME at /home/u and appName x, Data
    // then gives /home/u/.local/share/x.
    folder = (home.is_absolute() ? home : HomeFolder() / rule.underHome) / appName;
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) Log::Warning("data folder " + folder.string() + " cannot be created (" + error.message() + ")");
  return folder;
}

fs::path DataFolder::MoveOnce(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (from == to || !fs::exists(from, error) || fs::exists(to, error)) return to;
  fs::create_directories(to.parent_path(), error);
  fs::rename(from, to, error);
  if (!error) return to;
  // Another file system: a complete copy takes the new name before the old file goes.
  const fs::path partial = to.string() + ".moving";
  error.clear();
  // Overwrites a partial copy left by an interrupted move.
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(partial, to, error);
  if (error) {
    Log::Warning("cannot move " + from.string() + " to " + to.string() + " (" + error.message() +
                 "); using it where it is");
    fs::remove(partial, error);
    return from;
  }
  // If this fails, both files remain, and later calls return the new path because it exists.
  fs::remove(from, error);
  return to;
}

}  // namespace cr
