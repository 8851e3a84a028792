#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace cr::tools {

/// The canonical text of a scene, template, clip or table file: a value stays on one line when it fits
/// in `width` columns, otherwise an object puts one member per line and an array packs its scalar or
/// small elements per line; numbers are written as the shortest text that reads back to the same
/// float (the precision every loader reads them at), so 2.0 becomes 2 and 0.30000000000000004 becomes 0.3.
std::string CanonicalJson(const nlohmann::ordered_json& document, int width = 120);

/// Columns `text` takes on screen: its UTF-8 characters.
int DisplayWidth(std::string_view text);

/// True when both documents hold the same structure and text and every number reads back to the
/// same float (the check that formatting never changes what the game loads).
bool SameAsLoaded(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

}  // namespace cr::tools
