#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/asset_check/asset_check.h"

namespace cr {

/// Checks one clip file (`file`, from the assets folder) on its own: it reads as a clip, each event
/// names a method some registered type has, and each curve on a component names a registered type
/// and field.
void CheckClipFile(const std::filesystem::path& assets, const std::string& file, std::vector<AssetFault>& faults);

}  // namespace cr
