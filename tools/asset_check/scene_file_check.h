#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/asset_check/asset_check.h"
#include "tools/asset_check/asset_uses.h"

namespace cr {

/// Walks one scene or template file (`file`, from the assets folder) against the registered types:
/// component types, fields (into lists and records), bound methods of a named component type,
/// template instances and overrides, and every file a field names. Adds its faults; returns the
/// clips and calls to check on the built objects.
AssetUses CheckSceneFile(const std::filesystem::path& assets, const std::string& file, std::vector<AssetFault>& faults);

}  // namespace cr
