#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/asset_kind.h"

namespace cr {

/// True for a relative name of "/"-separated segments, none of them empty, "." or "..", without
/// backslashes: joined to a folder, it names something inside that folder.
bool IsSafeAssetName(std::string_view name);

/// Why `file`, a path named by scene or asset data, may not be opened ("cannot be read: ...",
/// without the file's name); empty when it may. It must
/// lie inside `root` (compared after folding "." and ".."; an empty root confines nothing) and be a
/// regular file: a FIFO would block the read and a device never ends.
std::string AssetFileRefusal(const std::filesystem::path& root, const std::filesystem::path& file);

/// The file that `name`, a value of a field of `kind`, stands for under `assets`: art in art/, fonts
/// in fonts/, clips as anim/<name>.json, templates as templates/<name>.json, sounds and other files
/// by their path from the assets folder. Empty for AssetKind::None.
std::filesystem::path AssetFile(const std::filesystem::path& assets, AssetKind kind, std::string_view name);

/// The running game's assets folder, or an empty path when no runtime is current.
std::filesystem::path CurrentAssetsRoot();

}  // namespace cr
