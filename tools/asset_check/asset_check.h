#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace cr {

/// One name in the assets that does not lead anywhere.
struct AssetFault {
  /// "/"-separated, from the assets folder ("scenes/5.json").
  std::string file;
  /// A JSON Pointer into the file ("/objects/3/components/1/fields/clip"); empty for the whole file.
  std::string pointer;
  std::string what;
};

/// "file: pointer: what".
std::string Describe(const AssetFault& fault);

/// Checks every scene, template and animation clip under `assets` against the registered types:
/// each type, field and method they name must exist (clip events on the objects that play them),
/// and so must each template, art, clip, sound, font and other file a field names. Register the
/// types and name the layers first.
std::vector<AssetFault> CheckAssets(const std::filesystem::path& assets);

}  // namespace cr
