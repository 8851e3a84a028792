#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// The file's bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

/// The file's JSON, or a discarded value when it cannot be read or parsed.
nlohmann::json ReadJson(const std::filesystem::path& path);

/// `name` escaped as one token of a JSON Pointer ("~" as "~0", "/" as "~1").
std::string PointerToken(std::string_view name);

/// The .json files under `assets`/`folder`, as "/"-separated paths from `assets`, in order.
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& assets, const std::string& folder);

}  // namespace cr
