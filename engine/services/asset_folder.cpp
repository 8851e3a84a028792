/*
 * Walks the candidates in order, returns the first folder that holds the marker file, and
 * otherwise builds one line of text saying why each place fell short.
 */
#include "engine/services/asset_folder.h"

#include <system_error>

namespace cr {
namespace {

/// Why `folder` is not an assets folder; empty when it is one.
std::string Lack(const std::filesystem::path& folder, std::string_view markerFile) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return "no such folder";
  if (!std::filesystem::is_regular_file(folder / markerFile, error)) return "no " + std::string(markerFile);
  return {};
}

}  // namespace

AssetFolderChoice FindAssetFolder(const std::vector<AssetFolderCandidate>& candidates, std::string_view markerFile) {
  std::string looked;
  for (const AssetFolderCandidate& candidate : candidates) {
    if (!looked.empty()) looked += "; ";
    // Tested before decisive, so a user option that was not given lets the search go on to later
    // places.
    if (candidate.folder.empty()) {
      looked += candidate.origin + ": " + candidate.absence;
      continue;
    }
    const std::string lack = Lack(candidate.folder, markerFile);
    // Only the spelling is tidied, a/../b becoming b; symbolic links are not resolved.
    if (lack.empty()) return {candidate.folder.lexically_normal(), {}, false};
    const std::string place = candidate.origin + " " + candidate.folder.string() + ": " + lack;
    if (candidate.decisive) return {{}, "not an assets folder: " + place, true};
    looked += place;
  }
  return {{}, "no assets folder found; looked at " + (looked.empty() ? std::string("nothing") : looked), false};
}

}  // namespace cr
