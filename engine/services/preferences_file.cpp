#include "engine/services/preferences_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>

#include "engine/core/log.h"

namespace cr::preferences_detail {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

// The one table, as the store creates it and as SQLite then keeps its text in sqlite_schema. A file
// whose prefs table reads any other way (other column types, a collation, STRICT, a CHECK) is not
// ours: its values might not read back as written.
constexpr char kTableText[] = "CREATE TABLE prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID";
constexpr char kCreateTable[] = "CREATE TABLE IF NOT EXISTS prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID";

// "file:" followed by the path with every byte outside the unreserved set escaped.
std::string FileUri(const fs::path& file) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

bool Writable(const fs::path& path) { return access(path.c_str(), W_OK) == 0; }

}  // namespace

void PreferencesFile::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
void PreferencesFile::ConnectionDeleter::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

PreferencesFile::PreferencesFile() = default;
PreferencesFile::~PreferencesFile() = default;

OpenFailure PreferencesFile::Open(const fs::path& file, Access access, bool durable, ValueMap& values) {
  file_ = file;
  writing_ = access == Access::ReadWrite;
  const bool writing = writing_;
  const int flags = writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                            : SQLITE_OPEN_READONLY | (access == Access::Immutable ? SQLITE_OPEN_URI : 0);
  const std::string name = access == Access::Immutable ? FileUri(file) + "?immutable=1" : file.string();
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
  connection_.reset(connection);
  if (opened != SQLITE_OK) return Fail(opened, false);
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  // The first statements are the first to read the file: garbage shows up here as "not a database",
  // a header from elsewhere as "unsupported file format".
  if (writing &&
      (!Exec(durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") || !Exec("PRAGMA journal_mode=WAL")))
    return Fail(true);
  if (const OpenFailure damage = IntegrityCheck(); damage != OpenFailure::None) return damage;
  bool hasTable = false;
  if (const OpenFailure foreign = SchemaCheck(hasTable); foreign != OpenFailure::None) return foreign;
  if (!hasTable && !writing) return OpenFailure::None;  // nothing stored yet
  if (!hasTable && !Exec(kCreateTable)) return Fail(false);
  if (!Prepare("SELECT k, v FROM prefs", select_)) return Fail(true);
  if (writing &&
      (!Prepare("INSERT INTO prefs(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v", upsert_) ||
       !Prepare("DELETE FROM prefs WHERE k = ?1", remove_) || !Prepare("DELETE FROM prefs", clear_))) {
    return Fail(true);
  }
  int ignored = 0;
  if (const int code = ReadRows(values, ignored); code != SQLITE_DONE) {
    values.clear();
    return Fail(code, true);
  }
  if (ignored > 0) {
    Log::Warning("preferences: ignored " + std::to_string(ignored) +
                 " stored value(s) that are neither 32-bit integers nor text");
  }
  return OpenFailure::None;
}

bool PreferencesFile::BeginAndRead(ValueMap& values) {
  if (!Exec("BEGIN IMMEDIATE")) return false;
  int ignored = 0;
  if (const int code = ReadRows(values, ignored); code != SQLITE_DONE) {
    error_ = sqlite3_errmsg(connection_.get());
    Rollback();
    return false;
  }
  return true;
}

bool PreferencesFile::Put(const std::string& key, const Value* value) {
  if (value == nullptr) return BindText(remove_.get(), 1, key) && Run(remove_.get());
  return BindText(upsert_.get(), 1, key) && BindValue(upsert_.get(), 2, *value) && Run(upsert_.get());
}

bool PreferencesFile::Clear() { return Run(clear_.get()); }

bool PreferencesFile::Commit() {
  if (Exec("COMMIT")) return true;
  Rollback();
  return false;
}

void PreferencesFile::Rollback() {
  const std::string why = error_;
  Exec("ROLLBACK");
  error_ = why;
}

OpenFailure PreferencesFile::Fail(int code, bool readingSchema) {
  error_ = connection_ ? sqlite3_errmsg(connection_.get()) : sqlite3_errstr(code);
  const int primary = code & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenFailure::Damaged;
  // Our statements are fixed and valid: a plain error while they compile or run on the file is its
  // schema, which SQLite cannot read (a misspelt function in a CHECK, a foreign table, a view).
  if (readingSchema && primary == SQLITE_ERROR) return OpenFailure::Damaged;
  // A file SQLite will only read, in a folder where we may write it and its journal, carries a
  // format version it cannot write. (A read-only folder answers with an extended code.)
  if (readingSchema && writing_ && code == SQLITE_READONLY && Writable(file_) &&
      Writable(file_.has_parent_path() ? file_.parent_path() : fs::path(".")))
    return OpenFailure::Damaged;
  return OpenFailure::Unusable;
}

OpenFailure PreferencesFile::Fail(bool readingSchema) {
  return Fail(sqlite3_extended_errcode(connection_.get()), readingSchema);
}

bool PreferencesFile::Exec(const char* sql) {
  if (sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error_ = sqlite3_errmsg(connection_.get());
  return false;
}

bool PreferencesFile::Prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return code == SQLITE_OK;
}

// Damage the table scan on load would not touch (indexes, free pages) is caught here. The full
// check, not quick_check: only it sees a key stored twice, and the file is tiny.
OpenFailure PreferencesFile::IntegrityCheck() {
  Statement check;
  if (!Prepare("PRAGMA integrity_check", check)) return Fail(true);
  const int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return Fail(code, true);
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict != nullptr && std::string_view(verdict) == "ok") return OpenFailure::None;
  error_ = verdict != nullptr ? verdict : "integrity check failed";
  return OpenFailure::Damaged;
}

// The file is ours when it is new (nothing in it) or holds exactly our table and nothing else
// attached to it (no index, trigger or view of that name); other programs' tables are left be.
OpenFailure PreferencesFile::SchemaCheck(bool& hasTable) {
  Statement objects;
  if (!Prepare("SELECT count(*), count(*) FILTER (WHERE lower(name) = 'prefs' OR lower(tbl_name) = 'prefs'),"
               " count(*) FILTER (WHERE type = 'table' AND name = 'prefs' AND sql = ?1) FROM sqlite_schema",
               objects) ||
      !BindText(objects.get(), 1, kTableText))
    return Fail(true);
  if (const int code = sqlite3_step(objects.get()); code != SQLITE_ROW) return Fail(code, true);
  const int all = sqlite3_column_int(objects.get(), 0);
  const int about = sqlite3_column_int(objects.get(), 1);
  const int exact = sqlite3_column_int(objects.get(), 2);
  hasTable = exact == 1;
  if (all == 0 || (about == 1 && exact == 1)) return OpenFailure::None;
  error_ = about == 0 ? "a database of something else" : "a prefs table of another layout";
  return OpenFailure::Damaged;
}

int PreferencesFile::ReadRows(ValueMap& values, int& ignored) {
  values.clear();
  sqlite3_stmt* select = select_.get();
  if (select == nullptr) return SQLITE_DONE;  // a read-only file without the table: nothing stored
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
  sqlite3_reset(select);
  return code;
}

bool PreferencesFile::BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8), SQLITE_OK);
}

bool PreferencesFile::BindValue(sqlite3_stmt* statement, int index, const Value& value) {
  if (const int* number = std::get_if<int>(&value))
    return Check(sqlite3_bind_int(statement, index, *number), SQLITE_OK);
  return BindText(statement, index, std::get<std::string>(value));
}

bool PreferencesFile::Run(sqlite3_stmt* statement) {
  const bool ok = Check(sqlite3_step(statement), SQLITE_DONE);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool PreferencesFile::Check(int code, int expected) {
  if (code == expected) return true;
  error_ = sqlite3_errmsg(connection_.get());
  return false;
}

}  // namespace cr::preferences_detail
