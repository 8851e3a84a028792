#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// One place where a program's assets may lie.
struct AssetFolderCandidate {
  /// How the place was chosen, for messages: "--assets", "$COOKIE_ROVER_ASSETS", "the build tree".
  std::string origin;
  /// The folder; empty when this way does not apply.
  std::filesystem::path folder;
  /// Said of an empty folder in messages.
  std::string absence = "not given";
  /// Named by the user: taken or refused, never passed over for a later place.
  bool decisive = false;
};

/// The outcome of FindAssetFolder: a folder, or why none was taken.
struct AssetFolderChoice {
  std::filesystem::path folder;
  /// Empty when a folder was found; else one line naming every place looked at and what it lacked.
  std::string error;
  /// The refusal came from a decisive candidate (the user named a wrong folder).
  bool refusedDecisive = false;
};

/// The first candidate holding `markerFile` (a relative path such as "scenes/StartScene.json").
/// A decisive candidate with a folder ends the search: taken when it holds the marker, refused
/// otherwise. Candidates are a plain list, so a platform with a fixed place (a web build's
/// preloaded folder) passes just that one.
AssetFolderChoice FindAssetFolder(const std::vector<AssetFolderCandidate>& candidates, std::string_view markerFile);

}  // namespace cr
