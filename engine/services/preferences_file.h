#pragma once
// The SQLite side of Preferences; included by preferences.cpp only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/services/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cr::preferences_detail {

using Value = Preferences::Value;
using ValueMap = std::map<std::string, Value, std::less<>>;

/// What a failed open means for the file: damaged files are set aside, unusable ones left alone.
enum class OpenFailure { None, Damaged, Unusable };

/// How the file is opened: for writing, for reading only, or as a file nothing will change (no
/// locks and no -shm file, for a folder nobody may write in; the -wal file is not read).
enum class Access { ReadWrite, ReadOnly, Immutable };

/// One connection to a preferences file holding the one table `prefs(k, v)`.
class PreferencesFile {
 public:
  PreferencesFile();
  ~PreferencesFile();
  PreferencesFile(const PreferencesFile&) = delete;
  PreferencesFile& operator=(const PreferencesFile&) = delete;

  /// Opens `file`, checks it (integrity, the exact table layout) and reads every row into
  /// `values`; a ReadWrite open creates the table in a new file. Writes of a store that is not
  /// `durable` (a scratch folder) skip the disk syncs.
  OpenFailure Open(const std::filesystem::path& file, Access access, bool durable, ValueMap& values);

  /// Starts a write transaction (BEGIN IMMEDIATE: other writers wait for it, up to the busy
  /// time-out) and reads every row as it stands now.
  bool BeginAndRead(ValueMap& values);
  /// Within the transaction: stores `value` under `key`, or removes the key when it is null.
  bool Put(const std::string& key, const Value* value);
  /// Within the transaction: removes every key.
  bool Clear();
  /// Ends the transaction; rolls it back when the commit fails.
  bool Commit();
  void Rollback();

  const std::string& Error() const { return error_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  struct ConnectionDeleter {
    void operator()(sqlite3* connection) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  OpenFailure Fail(int code, bool readingSchema);
  OpenFailure Fail(bool readingSchema);
  bool Exec(const char* sql);
  bool Prepare(const char* sql, Statement& statement);
  OpenFailure IntegrityCheck();
  OpenFailure SchemaCheck(bool& hasTable);
  /// Reads every row with `select_`; `ignored` counts values of types this store never writes.
  int ReadRows(ValueMap& values, int& ignored);
  bool BindText(sqlite3_stmt* statement, int index, std::string_view text);
  bool BindValue(sqlite3_stmt* statement, int index, const Value& value);
  bool Run(sqlite3_stmt* statement);
  bool Check(int code, int expected);

  // Declared first so that it is closed after the statements are finalised.
  std::unique_ptr<sqlite3, ConnectionDeleter> connection_;
  std::filesystem::path file_;
  bool writing_ = false;
  Statement select_;
  Statement upsert_;
  Statement remove_;
  Statement clear_;
  std::string error_;
};

}  // namespace cr::preferences_detail
