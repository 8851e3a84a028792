/*
 * Keeps "key = value" settings in a text file that people may edit too. Load reads it through
 * LineReader, has Fault judge the lines, and fills two stores: the values by key, and the lines in
 * file order, with comments and bad lines held as text. Set changes only the values; Save walks
 * the lines, puts in the current values, appends new keys and renames the result into place. When
 * Load could not take in the whole file it raises keepOldFile_, which makes the next Save put the
 * old file aside first.
 */
#include "engine/services/settings.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/services/data_folder.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// A file of thousands of bad lines is named by its first few.
constexpr int kNamedBadLines = 20;

// Also drops the '\r' of a CRLF line end, which LineReader leaves in place. The result points into
// `text` and must not outlive it.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

/// The lines of a file descriptor, read a block at a time: a line longer than the cap is passed
/// on cut, marked too long, and the rest of it is skipped unread into memory.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  /// The next line without its '\n'; false at the end (or a read error).
  bool Next(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    for (;;) {
      // A last line without '\n' still counts: "a=1\nb" gives "a=1", then "b", then false.
      if (at_ == size_ && !Fill()) return !line.empty() || tooLong;
      const char* start = buffer_ + at_;
      const char* end = static_cast<const char*>(memchr(start, '\n', size_ - at_));
      const std::size_t length = static_cast<std::size_t>((end ? end : buffer_ + size_) - start);
      // One byte past the cap is let in, so a longer line shows by its size while one of exactly
      // the cap passes. The min keeps the unsigned subtraction from wrapping.
      const std::size_t room = Settings::kMaxLineBytes + 1 - std::min(line.size(), Settings::kMaxLineBytes + 1);
      line.append(start, std::min(length, room));
      tooLong = tooLong || line.size() > Settings::kMaxLineBytes;
      at_ += length + (end ? 1 : 0);
      if (end) return true;
    }
  }
  std::size_t bytesRead() const { return total_; }

 private:
  bool Fill() {
    ssize_t got;
    do got = read(fd_, buffer_, sizeof buffer_);
    while (got < 0 && errno == EINTR);
    at_ = 0;
    size_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    total_ += size_;
    return size_ > 0;
  }

  int fd_;
  char buffer_[65536];
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  std::size_t total_ = 0;
};

/// What is wrong with a line that is not blank or a comment, or empty; `key` is its key.
std::string Fault(std::string_view text, std::string_view& key,
                  const std::map<std::string, int, std::less<>>& lineOfKey) {
  // The first '=' splits, so "a = b=c" sets a to "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return "expected \"key = value\"";
  key = Trim(text.substr(0, equals));
  if (key.empty()) return "missing key before '='";
  if (!std::all_of(key.begin(), key.end(), IsKeyChar)) return "a key may only hold letters, digits, '_', '-' and '.'";
  // The first setting of a key wins; a repeat is a fault and leaves the value alone.
  if (const auto earlier = lineOfKey.find(key); earlier != lineOfKey.end())
    return "\"" + Excerpt(key) + "\" is already set on line " + std::to_string(earlier->second);
  return {};
}

}  // namespace

Settings Settings::Load(const fs::path& file) {
  Settings settings;
  settings.file_ = file;
  std::string why;
  const int fd = OpenRegularFile(file, O_RDONLY, why);
  if (fd < 0) {
    if (why == "not found") return settings;
    Log::Warning(file.string() + ": cannot be read (" + why + "); using the default settings");
    settings.keepOldFile_ = true;
    return settings;
  }
  LineReader reader(fd);
  std::map<std::string, int, std::less<>> lineOfKey;
  std::string line;
  bool tooLong = false;
  int bad = 0;
  std::size_t kept = 0;
  for (int number = 1; reader.Next(line, tooLong); ++number) {
    if (kept + line.size() > kMaxFileBytes) {
      Log::Warning(file.string() + ": only its first " + std::to_string(number - 1) + " lines are read");
      settings.keepOldFile_ = true;
      break;
    }
    // A view into `line`, which the next read overwrites; whatever is kept must be copied.
    std::string_view text = line;
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors' UTF-8 mark
    text = Trim(text);
    std::string_view key;
    const std::string fault = tooLong ? "longer than " + std::to_string(kMaxLineBytes) + " bytes"
                              : text.empty() || text.front() == '#' ? std::string()
                                                                    : Fault(text, key, lineOfKey);
    // Counting goes on past the named ones: 23 bad lines give 20 warnings, then "3 more".
    if (!fault.empty() && ++bad <= kNamedBadLines)
      Log::Warning(file.string() + ":" + std::to_string(number) + ": " + fault + "; line skipped");
    // Fault can set `key` on a line it rejects, and blank or comment lines have neither fault nor
    // key, so both tests are needed.
    if (fault.empty() && !key.empty()) {
      const std::string_view value = Trim(text.substr(text.find('=') + 1));
      lineOfKey.emplace(key, number);
      settings.values_.emplace(key, value);
      // Only the key is noted: Save looks up its value, so a later Set lands in the same place.
      settings.lines_.push_back({std::string(key), {}});
    } else if (tooLong) {
      settings.keepOldFile_ = true;  // a line cut to the cap cannot be written back as it stood
    } else {
      settings.lines_.push_back({{}, line});
    }
    kept += line.size();
  }
  close(fd);
  if (bad > kNamedBadLines)
    Log::Warning(file.string() + ": " + std::to_string(bad - kNamedBadLines) + " more bad lines skipped");
  return settings;
}

void Settings::Set(std::string_view key, std::string_view value) {
  // A line break inside a value would start a new line in the file, so "a\nb" stores "a".
  const std::string_view line = value.substr(0, value.find_first_of("\r\n"));
  values_.insert_or_assign(std::string(key), std::string(Trim(line)));
}

bool Settings::Save() const {
  if (file_.empty()) return true;
  std::error_code error;
  // Looks at the link itself: a dangling link counts as existing, then fails the regular-file test
  // and is left alone.
  const fs::file_status status = fs::symlink_status(file_, error);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(fs::status(file_, error))) {
    Log::Warning(file_.string() + ": not a regular file; the settings are not saved");
    return false;
  }
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
  if (keepOldFile_ && exists) {
    const fs::path kept = AsideName(file_, "old");
    // The rename below replaces only the name `file_`, so a hard link keeps the old contents;
    // copying is the fallback.
    fs::create_hard_link(file_, kept, error);
    if (error) fs::copy_file(file_, kept, error);
    if (error) {
      Log::Warning(file_.string() + ": cannot keep a copy of it (" + error.message() + "); the settings are not saved");
      return false;
    }
    Log::Warning(file_.string() + ": it held more than was read; the old file is kept as " + kept.string());
  }
  // Cleared before the write: the copy is made, so a retry needs no second one.
  keepOldFile_ = false;

  std::string text;
  // With "# note" and "x = 1" loaded, Set of x to 2 and y to 3 writes "# note", "x = 2", "y = 3".
  for (const Line& line : lines_) {
    const auto value = line.key.empty() ? values_.end() : values_.find(line.key);
    text += value != values_.end() ? line.key + " = " + value->second : line.text;
    text += '\n';
  }
  for (const auto& entry : values_) {
    if (std::none_of(lines_.begin(), lines_.end(), [&](const Line& line) { return line.key == entry.first; }))
      text += entry.first + " = " + entry.second + '\n';
  }
  // Written beside and renamed over, so a crash mid-write never leaves half a file; a fresh name
  // (O_EXCL), so nothing already there is opened.
  std::string temporary = file_.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  const auto mode = exists ? fs::status(file_, error).permissions() : fs::perms(0644);
  // mkstemp creates the file for its owner only, hence the fchmod. The fsync must precede the
  // rename, or a crash could leave the new name on unwritten data.
  const bool written = fd >= 0 && fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (written) fs::rename(temporary, file_, error);
  if (!written || error) {
    Log::Warning(file_.string() + ": cannot be written" + (error ? " (" + error.message() + ")" : std::string()));
    fs::remove(temporary, error);
    return false;
  }
  DataFolder::Persist();
  return true;
}

Settings& Settings::Current() {
  static Settings current;
  return current;
}

// Assigns into the one static object, so references from Current() stay valid and see the new
// settings.
void Settings::SetCurrent(Settings settings) { Current() = std::move(settings); }

// "name =" in the file gives an empty string, an absent key nullopt.
std::optional<std::string> Settings::Get(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

}  // namespace cr
