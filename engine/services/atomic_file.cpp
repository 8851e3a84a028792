#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace cr {
namespace {

bool Fail(const std::filesystem::path& file, const std::string& why) {
  Log::Warning(file.string() + ": cannot be written (" + why + ")");
  return false;
}

std::string Why() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text) {
  std::error_code error;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path temporary = file.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(file, Why());
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const std::string why = written ? std::string() : Why();
  ::close(fd);
  if (!written) {
    std::filesystem::remove(temporary, error);
    return Fail(file, why);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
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
