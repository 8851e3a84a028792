#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace cr {

/// Persistent key → integer or text store. Reads and writes go to an in-memory copy loaded on open;
/// Flush makes the changes since the last flush durable in one transaction (SQLite, WAL,
/// synchronous=FULL). A key holds one type at a time: reading it as the other type gives the
/// default, as if it were absent (an integer is never converted to text or back).
class Preferences {
 public:
  /// A stored value.
  using Value = std::variant<int, std::string>;
  /// How Flush combines a pending value with the one the file holds under its key at that moment
  /// (written by another game on the same data folder, or by this store earlier): given that value
  /// and this store's, it returns the one to write. It runs inside the file's write lock, so no
  /// other process writes between the read and the write. Without one the pending value is written
  /// as it is: the last writer wins.
  using Merge = std::function<Value(const Value& stored, const Value& mine)>;

  /// Opens or creates the store in `file` (its folder is created too). A damaged file — not a
  /// database, corrupt, holding a key twice, a schema SQLite cannot compile, another program's
  /// database or a `prefs` table other than the one this store makes — is renamed to
  /// `<file>.damaged-<UTC time>` (with its -wal and -shm files), a warning is logged and the store
  /// starts empty; an empty (0-byte) file is a new store. Two processes opening one file at once
  /// take turns, so one never sets aside the other's new file. A file that can be read but not
  /// written (a read-only folder) is read, with a warning that nothing will be saved. When the
  /// file cannot be used at all (not a regular file, no permission, locked by another process)
  /// the store keeps to memory, with a warning, and leaves the file untouched.
  /// `durable` false is for scratch folders (replay checks): flushes skip the disk syncs.
  static std::unique_ptr<Preferences> Open(const std::filesystem::path& file, bool durable = true);
  /// A store that is never written anywhere; for tests and runs without a data folder.
  static std::unique_ptr<Preferences> InMemory();

  /// The process-wide store the game uses; an in-memory one until SetShared gives another.
  static Preferences& Current();
  /// Replaces the process-wide store (the old one flushes as it is destroyed); null restores an
  /// in-memory one.
  static void SetCurrent(std::unique_ptr<Preferences> preferences);

  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;
  /// Flushes pending changes.
  ~Preferences();

  /// True when `key` holds a value of either type.
  bool HasKey(std::string_view key) const;
  /// The integer stored under `key`; `defaultValue` when absent or holding text.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The text stored under `key`; `defaultValue` when absent or holding an integer.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// Stores `value` under `key` in memory, replacing a value of either type (what `merge` makes of
  /// the one held and `value`, when given); durable after Flush, which merges again with what the
  /// file holds then.
  void SetInt(std::string_view key, int value, Merge merge = {});
  /// As SetInt, for text.
  void SetString(std::string_view key, std::string_view value, Merge merge = {});
  /// Removes `key`; the file forgets it on the next Flush.
  void DeleteKey(std::string_view key);
  /// Removes every key; the file forgets them on the next Flush.
  void DeleteAll();

  /// Writes every change since the last flush in one transaction, holding SQLite's write lock
  /// while it reads what the file holds now, merges (Merge) and writes: afterwards the store holds
  /// what the file holds, other processes' changes included. On failure the changes stay pending
  /// (retried by the next flush), a warning is logged and false is returned. A store kept in
  /// memory has nothing to write and returns true.
  bool Flush();

 private:
  struct Impl;
  explicit Preferences(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
