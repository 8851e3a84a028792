/*
 * Lists the places the assets may be in, first choice first, and has FindAssetFolder choose among
 * them by a marker file. A place that does not apply to this run goes in as an empty path.
 */
#include "app/assets_lookup.h"

#include <cstdlib>
#include <system_error>

#include "engine/render/executable_folder.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// A scene every build of the game has: a folder holding it is an assets folder.
constexpr char kMarker[] = "scenes/StartScene.json";

bool SameFolder(const fs::path& a, const fs::path& b) {
  // With an error_code, a folder that does not exist compares as different instead of throwing.
  std::error_code error;
  return !a.empty() && fs::equivalent(a, b, error);
}

}  // namespace

AssetFolderChoice FindGameAssets(const AppOptions& options) {
  const fs::path program = ExecutableFolder();
  const char* variable = std::getenv("COOKIE_ROVER_ASSETS");
  // A variable set to an empty string counts as not set.
  const bool variableSet = variable != nullptr && *variable != '\0';
  const bool inBuildTree = SameFolder(program, CR_BUILD_PROGRAM_DIR);
  std::vector<AssetFolderCandidate> candidates = {
      {"--assets", options.assetsDir, "not given", true},
      {"$COOKIE_ROVER_ASSETS", variableSet ? fs::path(variable) : fs::path(), "not set", variableSet},
      {"the build tree", inBuildTree ? fs::path(CR_SOURCE_ASSETS) : fs::path(), "not run from it"},
      {"beside the program", program.empty() ? fs::path() : program / CR_ASSETS_FROM_PROGRAM, "program folder unknown"},
      {"the installation prefix", fs::path(CR_INSTALLED_ASSETS)},
  };
  return FindAssetFolder(candidates, kMarker);
}

}  // namespace cr
