/*
 * Opens, reads and writes files by descriptor, and picks an unused timestamped name beside a file.
 * OpenRegularFile checks the file type by path and again on the open descriptor; ReadRegularFile
 * builds on it and stops at a byte limit. Failures to open or read come back with a reason in why,
 * while WriteAll only returns false.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace cr {

int OpenRegularFile(const std::filesystem::path& file, int flags, std::string& why, mode_t mode) {
  // Checked before opening too: opening some devices does something by itself.
  struct stat status {};
  if (stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    why = "not a regular file";
    return -1;
  }
  // Without O_NONBLOCK, opening a FIFO for reading would wait until some writer appears.
  const int fd = open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) {
    // A FIFO made after the check, with no reader, refuses a non-blocking writer with ENXIO.
    why = errno == ENOENT ? "not found" : errno == ENXIO ? "not a regular file" : std::strerror(errno);
    return -1;
  }
  // The path may have been replaced since stat, so the descriptor itself is checked.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    why = "not a regular file";
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::optional<FileHead> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& why) {
  const int fd = OpenRegularFile(file, O_RDONLY, why);
  if (fd < 0) return std::nullopt;
  FileHead head;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    const std::size_t room = maxBytes - head.text.size();
    head.text.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    // A file of exactly maxBytes is not truncated: room reaches 0 and the next read returns 0. One
    // byte more makes got exceed room.
    if (static_cast<std::size_t>(got) > room) {
      head.truncated = true;
      break;
    }
  }
  close(fd);
  return head;
}

std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = file.string() + "." + std::string(tag) + "-" + stamp;
  std::filesystem::path name = base;
  std::error_code error;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, error)); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so the loop cannot spin without progress.
    if (wrote <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace cr
