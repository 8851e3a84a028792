#pragma once
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cr {

/// Opens `file` with open(2) `flags` (O_CLOEXEC and O_NONBLOCK are added, O_NONBLOCK is cleared
/// again once open) and checks that it is a regular file, so that a FIFO or a device put in its
/// place never stalls or floods the game. Returns the descriptor, or -1 with the reason in `why`
/// ("not found", "not a regular file" or the system's message).
int OpenRegularFile(const std::filesystem::path& file, int flags, std::string& why, mode_t mode = 0644);

/// The first `maxBytes` of `file`, opened as OpenRegularFile does; `truncated` tells whether more
/// followed.
struct FileHead {
  std::string text;
  bool truncated = false;
};
std::optional<FileHead> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& why);

/// `<file>.<tag>-<UTC time>`, with "-2", "-3", ... added when that is taken: where a file is set
/// aside or kept.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag);

/// Writes all of `text` to the descriptor; false on an error.
bool WriteAll(int fd, std::string_view text);

}  // namespace cr
