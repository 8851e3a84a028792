#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace cr {

/// Persistent key → integer or text store. Reads and writes go to an in-memory copy loaded on open;
/// Flush makes the changes since the last flush durable in one transaction (SQLite, WAL,
/// synchronous=FULL). A key holds one type at a time: reading it as the other type gives the
/// default, as if it were absent (an integer is never converted to text or back).
class Preferences {
 public:
  /// Opens or creates the store in `file` (its folder is created too). A damaged file — empty, not
  /// a database, corrupt, holding a key twice, another program's database or with a foreign `prefs`
  /// table — is renamed to `<file>.damaged-<UTC time>`
  /// (with its -wal and -shm files), a warning is logged and the store starts empty. When the file
  /// cannot be used at all (no permission, locked by another process) the store keeps to memory,
  /// with a warning, and leaves the file untouched.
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
  /// Stores `value` under `key` in memory, replacing a value of either type; durable after Flush.
  void SetInt(std::string_view key, int value);
  /// Stores `value` under `key` in memory, replacing a value of either type; durable after Flush.
  void SetString(std::string_view key, std::string_view value);
  /// Removes `key`; the file forgets it on the next Flush.
  void DeleteKey(std::string_view key);
  /// Removes every key; the file forgets them on the next Flush.
  void DeleteAll();

  /// Writes every change since the last flush in one transaction. On failure the changes stay
  /// pending (retried by the next flush), a warning is logged and false is returned.
  bool Flush();

 private:
  struct Impl;
  explicit Preferences(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
