#include "engine/services/preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <map>
#include <set>
#include <system_error>
#include <variant>

#include "engine/core/log.h"
#include "engine/services/data_folder.h"
#include "engine/services/preferences_flush.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;
using KeySet = std::set<std::string, std::less<>>;

constexpr int kBusyTimeoutMs = 2000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
struct ConnectionDeleter {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};

// What a failed open means for the file: damaged files are set aside, unusable ones left alone.
enum class OpenFailure { None, Damaged, Unusable };

class Database {
 public:
  // Opens `file`, checks it and reads every row into `values`.
  OpenFailure Open(const fs::path& file, bool durable, ValueMap& values) {
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection_.reset(connection);
    if (opened != SQLITE_OK) return Fail(opened, false);
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    // The first statements are the first to read the file: garbage shows up here as "not a database",
    // a header from elsewhere as "unsupported file format".
    if (!Exec(durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") || !Exec("PRAGMA journal_mode=WAL"))
      return Fail(true);
    if (const OpenFailure damage = IntegrityCheck(); damage != OpenFailure::None) return damage;
    if (const OpenFailure foreign = ForeignCheck(); foreign != OpenFailure::None) return foreign;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID")) return Fail(false);
    // A foreign table called prefs (other columns, no unique key, a view) fails to prepare these.
    Statement select;
    if (!Prepare("SELECT k, v FROM prefs", select) ||
        !Prepare("INSERT INTO prefs(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v", upsert_) ||
        !Prepare("DELETE FROM prefs WHERE k = ?1", remove_) || !Prepare("DELETE FROM prefs", clear_)) {
      return Fail(true);
    }
    return Load(select.get(), values);
  }

  // Applies the changes in one transaction; rolls back and keeps nothing on failure.
  bool Write(const ValueMap& values, const KeySet& dirty, bool cleared) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = !cleared || Run(clear_.get());
    for (auto key = dirty.begin(); ok && key != dirty.end(); ++key) {
      const auto value = values.find(*key);
      if (value == values.end()) {
        ok = BindText(remove_.get(), 1, *key) && Run(remove_.get());
        continue;
      }
      ok = BindText(upsert_.get(), 1, *key) && BindValue(upsert_.get(), 2, value->second) && Run(upsert_.get());
    }
    if (ok && Exec("COMMIT")) return true;
    const std::string why = error_;
    Exec("ROLLBACK");
    error_ = why;
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  OpenFailure Fail(int code, bool readingSchema) {
    error_ = connection_ ? sqlite3_errmsg(connection_.get()) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenFailure::Damaged;
    if (readingSchema && primary == SQLITE_ERROR) return OpenFailure::Damaged;
    // A file we may write that SQLite will only read carries a format version it cannot write.
    if (readingSchema && code == SQLITE_READONLY && connection_) {
      const char* name = sqlite3_db_filename(connection_.get(), "main");
      if (name != nullptr && access(name, W_OK) == 0) return OpenFailure::Damaged;
    }
    return OpenFailure::Unusable;
  }
  OpenFailure Fail(bool readingSchema) { return Fail(sqlite3_extended_errcode(connection_.get()), readingSchema); }

  bool Exec(const char* sql) {
    if (sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error_ = sqlite3_errmsg(connection_.get());
    return false;
  }

  bool Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code == SQLITE_OK;
  }

  // Damage the table scan on load would not touch (indexes, free pages) is caught here. The full
  // check, not quick_check: only it sees a key stored twice, and the file is tiny.
  OpenFailure IntegrityCheck() {
    Statement check;
    if (!Prepare("PRAGMA integrity_check", check)) return Fail(false);
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail(code, false);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return OpenFailure::None;
    error_ = verdict != nullptr ? verdict : "integrity check failed";
    return OpenFailure::Damaged;
  }

  // Another program's database (tables, but none called prefs) is not ours to add to.
  OpenFailure ForeignCheck() {
    Statement tables;
    if (!Prepare("SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_schema", tables))
      return Fail(false);
    if (sqlite3_step(tables.get()) != SQLITE_ROW) return Fail(false);
    if (sqlite3_column_int(tables.get(), 0) == 0 || sqlite3_column_int(tables.get(), 1) != 0) return OpenFailure::None;
    error_ = "a database of something else";
    return OpenFailure::Damaged;
  }

  OpenFailure Load(sqlite3_stmt* select, ValueMap& values) {
    int ignored = 0;
    int code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      std::string name(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 number = sqlite3_column_int64(select, 1);
          if (number < INT_MIN || number > INT_MAX) {
            ++ignored;
            break;
          }
          values.emplace(std::move(name), static_cast<int>(number));
          break;
        }
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
          values.emplace(std::move(name), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
          break;
        }
        default:
          ++ignored;  // a value this store never writes: real, blob or null
      }
    }
    if (code != SQLITE_DONE) {
      values.clear();
      return Fail(code, true);
    }
    if (ignored > 0) {
      Log::Warning("preferences: ignored " + std::to_string(ignored) +
                   " stored value(s) that are neither 32-bit integers nor text");
    }
    return OpenFailure::None;
  }

  bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  bool BindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return Check(sqlite3_bind_int(statement, index, *number));
    return BindText(statement, index, std::get<std::string>(value));
  }
  bool Run(sqlite3_stmt* statement) {
    const bool ok = Check(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
  }
  bool Check(int code, int expected = SQLITE_OK) {
    if (code == expected) return true;
    error_ = sqlite3_errmsg(connection_.get());
    return false;
  }

  // Declared first so that it is closed after the statements are finalised.
  std::unique_ptr<sqlite3, ConnectionDeleter> connection_;
  Statement upsert_;
  Statement remove_;
  Statement clear_;
  std::string error_;
};

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// Renames the database and its -wal/-shm companions to one free `.damaged-<time>` name, so that
// they can still be opened together for a look.
void SetAside(const fs::path& file, const std::string& why) {
  const std::string stamp = ".damaged-" + UtcStamp();
  fs::path target = WithSuffix(file, stamp);
  std::error_code error;
  for (int n = 1; fs::exists(target, error); ++n) target = WithSuffix(file, stamp + "-" + std::to_string(n));
  for (std::string_view companion : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, companion);
    if (fs::exists(from, error)) fs::rename(from, WithSuffix(target, companion), error);
  }
  Log::Warning("preferences: " + file.string() + " is damaged (" + why + "); set aside as " + target.string() +
               " and starting fresh");
}

bool IsEmptyFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error) && fs::file_size(file, error) == 0;
}

std::unique_ptr<Preferences>& SharedSlot() {
  static std::unique_ptr<Preferences> shared;
  return shared;
}

}  // namespace

struct Preferences::Impl {
  ValueMap values;
  KeySet dirty;                        // set or deleted since the last flush
  bool cleared = false;                // DeleteAll since the last flush
  std::unique_ptr<Database> database;  // null when kept in memory

  void Set(std::string_view key, Value value) {
    auto found = values.find(key);
    if (found != values.end()) {
      found->second = std::move(value);
    } else {
      values.emplace(std::string(key), std::move(value));
    }
    dirty.emplace(key);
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
  // A file cut to nothing is what a crash during its creation leaves: damaged, not a fresh start.
  // (A store killed before its first checkpoint is empty too, but its pages are in the -wal file.)
  if (IsEmptyFile(file) && !fs::exists(WithSuffix(file, "-wal"), error)) SetAside(file, "empty file");
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto database = std::make_unique<Database>();
    const OpenFailure failure = database->Open(file, durable, impl->values);
    if (failure == OpenFailure::None) {
      impl->database = std::move(database);
      break;
    }
    const std::string why = database->Error();
    database.reset();  // closed before its files are renamed
    if (failure == OpenFailure::Damaged && attempt == 0) {
      SetAside(file, why);
      continue;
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
  const auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return defaultValue;
  const int* number = std::get_if<int>(&found->second);
  return number != nullptr ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return std::string(defaultValue);
  const std::string* text = std::get_if<std::string>(&found->second);
  return text != nullptr ? *text : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
  impl_->Set(key, value);
  FlushSoonAfterChange();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
  FlushSoonAfterChange();
}

void Preferences::DeleteKey(std::string_view key) {
  if (const auto found = impl_->values.find(key); found != impl_->values.end()) impl_->values.erase(found);
  // Marked even when absent: a stored value of a type this store skips on load is removed too.
  impl_->dirty.emplace(key);
  FlushSoonAfterChange();
}

void Preferences::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->cleared = true;
  FlushSoonAfterChange();
}

bool Preferences::Flush() {
  if (impl_->dirty.empty() && !impl_->cleared) return true;
  if (impl_->database && !impl_->database->Write(impl_->values, impl_->dirty, impl_->cleared)) {
    Log::Warning("preferences: flush failed (" + impl_->database->Error() + "); will retry on the next flush");
    return false;
  }
  impl_->dirty.clear();
  impl_->cleared = false;
  if (impl_->database) DataFolder::Persist();
  return true;
}

}  // namespace cr
