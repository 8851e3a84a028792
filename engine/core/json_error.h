#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace cr {

/// Why nlohmann (a `json::exception`) could not read `text`, as "<line>:<column>: <cause>" (the caller names the file).
/// Syntax errors carry their position; a number beyond a double's range, which nlohmann reports
/// without one, is found by its text. Its "[json.exception...]" tag is dropped.
std::string DescribeJsonError(const std::exception& error, std::string_view text);

}  // namespace cr
