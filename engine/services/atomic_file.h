#pragma once
#include <filesystem>
#include <string_view>

namespace cr {

/// Replaces `file` with `text` so that a kill or a power cut at any moment leaves either the old
/// file or the new one, whole: the text goes to a file beside it, is synced, is renamed over it, and
/// the folder is synced. The folder is created. False (a warning logged) when it cannot be done;
/// the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace cr
