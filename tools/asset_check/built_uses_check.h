#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/asset_check/asset_check.h"
#include "tools/asset_check/asset_uses.h"

namespace cr {

class GameObject;

/// Checks what a file asks of its built objects (`roots`): each clip fits the object that plays it
/// (curve targets there, events received by one of its components), and each bound call reaches a
/// component with that method.
void CheckBuiltUses(const std::filesystem::path& assets, const std::string& file, const AssetUses& uses,
                    const std::vector<GameObject*>& roots, std::vector<AssetFault>& faults);

}  // namespace cr
