#pragma once

namespace cr {

/// What a text field of a scene names, so that a check can find the file (AssetFile in asset_path.h
/// says where each kind lives under the assets folder).
enum class AssetKind { None, Art, Sound, Clip, Font, Template, File };

}  // namespace cr
