#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cr::tools {

/// The first key that appears twice in one object of `text`, if any (a parser keeps only one of the
/// two, so formatting such a file would silently drop a value). Throws nlohmann's parse error.
std::optional<std::string> FirstDuplicateKey(std::string_view text);

}  // namespace cr::tools
