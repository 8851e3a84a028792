/*
 * Puts new content in place of a file through a synced temporary and a rename. Every failure ends
 * in Fail, which logs the reason and gives false; once the temporary is open, it is removed first.
 */
#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace cr {
namespace {

bool Fail(const std::filesystem::path& file, const std::string& why) {
  Log::Warning(file.string() + ": cannot be written (" + why + ")");
  return false;
}

std::string Why() { return std::strerror(errno); }

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text) {
  std::error_code error;
  // A bare name such as a.json has no parent path; the current folder then stands in.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path temporary = file.string() + ".new";
  std::string why;
  const int fd = OpenRegularFile(temporary, O_WRONLY | O_CREAT | O_TRUNC, why);
  if (fd < 0) return Fail(file, why);
  // Synced before the rename, or a power cut could leave the final name on incomplete data.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Taken before close, which may change errno.
  if (!written) why = Why();
  ::close(fd);
  if (!written) {
    std::filesystem::remove(temporary, error);
    return Fail(file, why);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    // remove may change errno as well.
    const std::string renameWhy = Why();
    std::filesystem::remove(temporary, error);
    return Fail(file, renameWhy);
  }
  // The rename itself is durable once the folder's entry is on disk.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace cr
