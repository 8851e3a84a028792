#include "engine/services/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/services/data_folder.h"
#include "engine/services/preferences_file.h"
#include "engine/services/preferences_flush.h"

namespace cr {
namespace {

namespace fs = std::filesystem;
using Value = Preferences::Value;
using Merge = Preferences::Merge;
using preferences_detail::Access;
using preferences_detail::OpenFailure;
using preferences_detail::PreferencesFile;
using preferences_detail::ValueMap;

constexpr auto kFolderLockWait = std::chrono::seconds(2);

/// An exclusive lock on the data folder, held while a store file is checked, set aside and made
/// anew: two games starting together take turns, so one never sets aside the file the other has
/// just made. Without the lock after a while (a folder that cannot be opened, a stuck holder) the
/// open goes ahead anyway.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : fd_(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    const auto until = std::chrono::steady_clock::now() + kFolderLockWait;
    while (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);  // which releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

constexpr std::string_view kCompanions[] = {"", "-wal", "-shm"};

// Renames the database and its -wal/-shm companions to one free `.damaged-<time>` name, so that
// they can still be opened together for a look.
void SetAside(const fs::path& file, const std::string& why) {
  const fs::path target = AsideName(file, "damaged");
  std::error_code error;
  for (std::string_view companion : kCompanions) {
    const fs::path from = WithSuffix(file, companion);
    if (fs::exists(from, error)) fs::rename(from, WithSuffix(target, companion), error);
  }
  Log::Warning("preferences: " + file.string() + " is damaged (" + why + "); set aside as " + target.string() +
               " and starting fresh");
}

// SQLite would open a FIFO in the place of the file or a companion and block reading it.
std::string NotRegular(const fs::path& file) {
  for (std::string_view companion : kCompanions) {
    const fs::path path = WithSuffix(file, companion);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular)
      return path.filename().string() + " is not a regular file";
  }
  return {};
}

bool HasContent(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return !error && size > 0;
}

// A file that cannot be opened for writing may still be read: a read-only folder holding progress.
bool ReadOnly(const fs::path& file, ValueMap& values) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return false;
  for (const Access access : {Access::ReadOnly, Access::Immutable}) {
    // An immutable file's -wal is not read: with changes waiting there, it would read stale values.
    if (access == Access::Immutable && HasContent(WithSuffix(file, "-wal"))) break;
    if (PreferencesFile().Open(file, access, false, values) == OpenFailure::None) return true;
    values.clear();
  }
  return false;
}

const Value* Find(const ValueMap& values, std::string_view key) {
  const auto found = values.find(key);
  return found != values.end() ? &found->second : nullptr;
}

std::unique_ptr<Preferences>& SharedSlot() {
  static std::unique_ptr<Preferences> shared;
  return shared;
}

}  // namespace

struct Preferences::Impl {
  ValueMap values;                                    // what the game reads
  std::map<std::string, Merge, std::less<>> pending;  // set or deleted since the last flush
  bool cleared = false;                               // DeleteAll since the last flush
  std::unique_ptr<PreferencesFile> file;              // null when kept in memory

  void Set(std::string_view key, Value value, Merge merge) {
    // Merged with what is held now too, so that a read before the flush (or a store kept in
    // memory) gives what the flush would write.
    if (const Value* held = Find(values, key); held && merge) value = merge(*held, value);
    values.insert_or_assign(std::string(key), std::move(value));
    pending.insert_or_assign(std::string(key), std::move(merge));
  }

  // The flush's transaction: read what the file holds now, merge, write, and adopt the result.
  bool Write() {
    ValueMap now;
    if (!file->BeginAndRead(now)) return false;
    if (cleared) {
      if (!file->Clear()) {
        file->Rollback();
        return false;
      }
      now.clear();
    }
    for (const auto& [key, merge] : pending) {
      const Value* mine = Find(values, key);
      std::optional<Value> result = mine ? std::optional<Value>(*mine) : std::nullopt;
      if (const Value* stored = Find(now, key); mine && stored && merge) result = merge(*stored, *mine);
      if (!file->Put(key, result ? &*result : nullptr)) {
        file->Rollback();
        return false;
      }
      if (result) {
        now.insert_or_assign(key, std::move(*result));
      } else {
        now.erase(key);
      }
    }
    if (!file->Commit()) return false;
    values = std::move(now);
    return true;
  }
};

Preferences::Preferences(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Preferences::~Preferences() { Flush(); }

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::unique_ptr<Preferences>(new Preferences(std::make_unique<Impl>()));
}

std::unique_ptr<Preferences> Preferences::Open(const fs::path& file, bool durable) {
  auto impl = std::make_unique<Impl>();
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  const FolderLock lock(file.parent_path());
  if (const std::string odd = NotRegular(file); !odd.empty()) {
    Log::Warning("preferences: cannot use " + file.string() + " (" + odd + "); changes this run will not be saved");
    return std::unique_ptr<Preferences>(new Preferences(std::move(impl)));
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto database = std::make_unique<PreferencesFile>();
    const OpenFailure failure = database->Open(file, Access::ReadWrite, durable, impl->values);
    if (failure == OpenFailure::None) {
      impl->file = std::move(database);
      break;
    }
    const std::string why = database->Error();
    database.reset();  // closed before its files are renamed
    if (failure == OpenFailure::Damaged && attempt == 0) {
      SetAside(file, why);
      continue;
    }
    if (failure == OpenFailure::Unusable && ReadOnly(file, impl->values)) {
      Log::Warning("preferences: " + file.string() + " cannot be written (" + why +
                   "); playing on with what it holds, but nothing this run changes will be saved");
      break;
    }
    Log::Warning("preferences: cannot use " + file.string() + " (" + why + "); changes this run will not be saved");
    break;
  }
  return std::unique_ptr<Preferences>(new Preferences(std::move(impl)));
}

Preferences& Preferences::Current() {
  std::unique_ptr<Preferences>& shared = SharedSlot();
  if (!shared) shared = InMemory();
  return *shared;
}

void Preferences::SetCurrent(std::unique_ptr<Preferences> preferences) {
  SharedSlot() = preferences ? std::move(preferences) : InMemory();
}

bool Preferences::HasKey(std::string_view key) const { return impl_->values.contains(key); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(impl_->values, key);
  const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(impl_->values, key);
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value, Merge merge) {
  impl_->Set(key, value, std::move(merge));
  FlushSoonAfterChange();
}

void Preferences::SetString(std::string_view key, std::string_view value, Merge merge) {
  impl_->Set(key, std::string(value), std::move(merge));
  FlushSoonAfterChange();
}

void Preferences::DeleteKey(std::string_view key) {
  if (const auto found = impl_->values.find(key); found != impl_->values.end()) impl_->values.erase(found);
  // Marked even when absent: a stored value of a type this store skips on load is removed too.
  impl_->pending.insert_or_assign(std::string(key), Merge());
  FlushSoonAfterChange();
}

void Preferences::DeleteAll() {
  impl_->values.clear();
  impl_->pending.clear();
  impl_->cleared = true;
  FlushSoonAfterChange();
}

bool Preferences::Flush() {
  if (impl_->pending.empty() && !impl_->cleared) return true;
  if (impl_->file && !impl_->Write()) {
    Log::Warning("preferences: flush failed (" + impl_->file->Error() + "); will retry on the next flush");
    return false;
  }
  impl_->pending.clear();
  impl_->cleared = false;
  if (impl_->file) DataFolder::Persist();
  return true;
}

}  // namespace cr
