/*
 * Checks that the key-value store keeps its data across reopening, a killed process and unusable
 * files. Most tests write through one Preferences, let it go out of scope and read through a
 * second one on the same path, so the values must have come from the file. Tests of bad files put
 * the file in place first, then look for a log message, a working empty store and the original
 * under a ".damaged-" name beside it. Each test with a file has its own temporary folder.
 */
#include "engine/services/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/services/killed_child.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// Runs `sql` on a fresh SQLite connection to `file`, bypassing Preferences.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // Returns from this helper only; the calling test carries on with the failure recorded.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and must be freed by it; after a success it is null, which
  // sqlite3_free accepts.
  sqlite3_free(error);
  // Closed before returning, so that Preferences does not share the file with this connection.
  sqlite3_close(db);
}

// Matches by prefix because the rest of the name is left open. It looks only at the top level of
// the folder, and the order of the result is unspecified.
std::vector<fs::path> SetAsideFiles(const TempFolder& folder, const std::string& stem) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with(stem + ".damaged-")) found.push_back(entry.path());
  }
  return found;
}

TEST(Preferences, ValuesSurviveReopening) {
  TempFolder folder;
  // The "nested" folder does not exist yet, so opening the store has to create it.
  const fs::path file = folder / "nested" / "prefs.db";
  {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("launch_count", 3);
    prefs->SetInt("lvl0", -1);
    prefs->SetInt("big", 2147483647);
    prefs->SetString("motd_url", "https:\\/\\/example.org");
    prefs->SetString("empty", "");
    prefs->SetString("arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
    // The lengths are needed because a std::string built from a plain literal stops at the first
    // NUL: "nul", NUL and "key" make 7 bytes.
    prefs->SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
    prefs->SetInt("deleted", 1);
    prefs->SetInt("retyped", 5);
    // This first flush puts "deleted" and "retyped" into the file, so the changes below must alter
    // stored rows and not just cancel pending ones.
    EXPECT_TRUE(prefs->Flush());
    prefs->DeleteKey("deleted");
    prefs->SetString("retyped", "five");
    EXPECT_TRUE(prefs->Flush());
  }
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("launch_count"), 3);
  EXPECT_EQ(prefs->GetInt("lvl0"), -1);
  EXPECT_EQ(prefs->GetInt("big"), 2147483647);
  EXPECT_EQ(prefs->GetString("motd_url"), "https:\\/\\/example.org");
  EXPECT_TRUE(prefs->HasKey("empty"));
  // A stored empty string counts as a value, so the default is not used.
  EXPECT_EQ(prefs->GetString("empty", "default"), "");
  EXPECT_EQ(prefs->GetString("arabic"), "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
  EXPECT_EQ(prefs->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
  EXPECT_FALSE(prefs->HasKey("deleted"));
  EXPECT_EQ(prefs->GetString("retyped"), "five");
  // The string has replaced the earlier 5, so reading an int gives the default.
  EXPECT_EQ(prefs->GetInt("retyped", -7), -7);
}

TEST(Preferences, DeleteAllThenSetKeepsOnlyTheNewKeys) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("old1", 1);
    prefs->SetInt("old2", 2);
    prefs->Flush();
    // The clearing and the two sets after it go out in one flush and must keep their order:
    // clearing last would also wipe the new 10 and 3.
    prefs->DeleteAll();
    prefs->SetInt("old1", 10);
    prefs->SetInt("new", 3);
    prefs->Flush();
  }
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("old1"), 10);
  EXPECT_FALSE(prefs->HasKey("old2"));
  EXPECT_EQ(prefs->GetInt("new"), 3);
}

TEST(Preferences, DestroyingFlushesPendingChanges) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  // The temporary store is destroyed at the end of this statement, so its destructor must have
  // written the value before the next line opens the file.
  Preferences::Open(file)->SetInt("seenIntro", 1);
  EXPECT_EQ(Preferences::Open(file)->GetInt("seenIntro"), 1);
}

TEST(Preferences, ReadingTheOtherTypeGivesTheDefault) {
  auto prefs = Preferences::InMemory();
  prefs->SetInt("number", 7);
  // Text made of digits is not converted: reading it as an int gives the default, just as reading
  // the number as a string does.
  prefs->SetString("text", "7");
  EXPECT_EQ(prefs->GetInt("number", 1), 7);
  EXPECT_EQ(prefs->GetString("number", "d"), "d");
  EXPECT_EQ(prefs->GetInt("text", 1), 1);
  EXPECT_EQ(prefs->GetString("text", "d"), "7");
  EXPECT_EQ(prefs->GetInt("absent", 4), 4);
  EXPECT_EQ(prefs->GetString("absent", "d"), "d");
  EXPECT_EQ(prefs->GetInt("absent"), 0);
  EXPECT_EQ(prefs->GetString("absent"), "");
  EXPECT_TRUE(prefs->HasKey("text"));
  EXPECT_FALSE(prefs->HasKey("absent"));
  EXPECT_TRUE(prefs->Flush());
}

TEST(Preferences, KeysAndValuesThatLookLikeSqlAreStoredAsGiven) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  // Pasted into a statement, this key would close it and drop the table. The unrelated "other"
  // entry shows that the remaining rows are intact.
  const std::string key = "a'); DROP TABLE prefs;--";
  const std::string value = "x\"; DELETE FROM prefs WHERE '1'='1";
  {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("other", 1);
    prefs->SetString(key, value);
    prefs->SetInt("\"quoted\"", 2);
    ASSERT_TRUE(prefs->Flush());
  }
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetString(key), value);
  EXPECT_EQ(prefs->GetInt("\"quoted\""), 2);
  EXPECT_EQ(prefs->GetInt("other"), 1);
}

TEST(Preferences, FlushedKeysSurviveTheProcessBeingKilled) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  constexpr int kBatches = 4;
  constexpr int kPerBatch = 25;
  std::unique_ptr<Preferences> prefs;  // the child's is never destroyed, so never flushed again
  // The child is a copy of this process, so failures recorded there would not reach the parent;
  // the outcome travels back as one character instead.
  const char verdict = RunThenKill([&] {
    Log::SetEcho(false);
    prefs = Preferences::Open(file);
    bool flushed = true;
    for (int batch = 0; batch < kBatches; ++batch) {
      for (int i = 0; i < kPerBatch; ++i) prefs->SetInt("key" + std::to_string(batch * kPerBatch + i), batch);
      // Flush comes first in the expression, so it still runs after an earlier batch has failed.
      flushed = prefs->Flush() && flushed;
    }
    prefs->SetInt("unflushed", 1);
    // Overwrites a flushed value without flushing, so after the kill "key0" must read 0 again and
    // not 99.
    prefs->SetInt("key0", 99);
    return flushed ? 'y' : 'n';  // killed with these changes still pending
  });
  ASSERT_NE(verdict, 0) << "the child died before flushing";
  ASSERT_EQ(verdict, 'y') << "a flush failed in the child";

  prefs = Preferences::Open(file);
  for (int n = 0; n < kBatches * kPerBatch; ++n) {
    // Recomputes the batch from the key number: key37 was written in batch 37 / 25 = 1. The
    // default of -1 cannot be mistaken for a batch, as those run from 0 to 3.
    EXPECT_EQ(prefs->GetInt("key" + std::to_string(n), -1), n / kPerBatch) << "key" << n;
  }
  EXPECT_FALSE(prefs->HasKey("unflushed"));
}

TEST(Preferences, GarbageFileIsSetAsideAndTheStoreStartsFresh) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  std::string garbage(8192, '\0');
  // A fixed pattern starting 7, 138, 18, which is not how an SQLite file begins and is the same on
  // every run, so the file set aside can be compared byte for byte.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
  WriteFile(file, garbage);

  LogCapture log;
  {
    // The scope closes the new store before the folder is searched and the file is opened again.
    auto prefs = Preferences::Open(file);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_FALSE(prefs->HasKey("anything"));
    prefs->SetInt("fresh", 1);
    EXPECT_TRUE(prefs->Flush());
  }
  const std::vector<fs::path> aside = SetAsideFiles(folder, "prefs.db");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);
  EXPECT_EQ(Preferences::Open(file)->GetInt("fresh"), 1);
}

TEST(Preferences, ForeignPrefsTablesAreSetAside) {
  // These are valid SQLite files whose "prefs" has the wrong shape: other column names, no unique
  // key, or a view in place of a table.
  const char* const kSchemas[] = {
      "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES('x', 1);",
      "CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('x', 1);",  // no unique key
      "CREATE TABLE data(k, v); CREATE VIEW prefs AS SELECT k, v FROM data;",
  };
  for (const char* schema : kSchemas) {
    SCOPED_TRACE(schema);
    // A new folder for each schema, so that the count of one file set aside belongs to this schema
    // alone.
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    RunSql(file, schema);
    LogCapture log;
    auto prefs = Preferences::Open(file);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_FALSE(prefs->HasKey("x"));
    prefs->SetInt("x", 2);
    EXPECT_TRUE(prefs->Flush());
    EXPECT_EQ(SetAsideFiles(folder, "prefs.db").size(), 1u);
  }
}

TEST(Preferences, DamagedFilesThatLookUsableAreSetAsideToo) {
  const std::pair<const char*, const char*> kFiles[] = {
      {"duplicate_key.db", "row not in PRIMARY KEY order"},  // passes quick_check; writes to it were lost
      {"empty.db", "empty file"},                            // what a crash during creation leaves
      {"foreign.db", "a database of something else"},
  };
  for (const auto& [name, why] : kFiles) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // Works on a copy, because opening moves the damaged file away and would otherwise take the
    // test data with it.
    fs::copy_file(fs::path(CR_SOURCE_DIR "/tests/data/preferences") / name, file);
    LogCapture log;
    {
      auto prefs = Preferences::Open(file);
      EXPECT_TRUE(log.Contains("damaged (" + std::string(why)));
      EXPECT_FALSE(prefs->HasKey("lvl1"));
      prefs->SetInt("lvl1", 5);
      EXPECT_TRUE(prefs->Flush());
    }
    EXPECT_EQ(SetAsideFiles(folder, "prefs.db").size(), 1u);
    // Opens the file once more to show that the value reached the disk and that the replacement is
    // not itself taken for damaged.
    EXPECT_EQ(Preferences::Open(file)->GetInt("lvl1"), 5);
  }
}

TEST(Preferences, RowsOfOtherTypesAreSkippedWithAWarning) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  RunSql(file,
         "CREATE TABLE prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('real', 1.5), ('blob', x'00ff'), ('null', NULL), ('huge', 1099511627776),"
         "('fine', 3), ('text', 'ok');");
  LogCapture log;
  auto prefs = Preferences::Open(file);
  // The four are the real, the blob, the NULL and 1099511627776, which is 2^40 and does not fit a
  // 32-bit int. A bad row costs only itself: the file stays in use and is not set aside.
  EXPECT_TRUE(log.Contains("ignored 4"));
  EXPECT_EQ(prefs->GetInt("fine"), 3);
  EXPECT_EQ(prefs->GetString("text"), "ok");
  for (const char* skipped : {"real", "blob", "null", "huge"}) EXPECT_FALSE(prefs->HasKey(skipped)) << skipped;
  EXPECT_TRUE(SetAsideFiles(folder, "prefs.db").empty());
}

TEST(Preferences, UnusablePathIsLeftAloneAndTheStoreKeepsToMemory) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  fs::create_directory(file);  // a folder where the file should be
  LogCapture log;
  auto prefs = Preferences::Open(file);
  EXPECT_TRUE(log.Contains("cannot use"));
  EXPECT_FALSE(log.Contains("damaged"));
  prefs->SetInt("kept", 1);
  // Succeeds although nothing can reach the disk, as with a store that was created in memory.
  EXPECT_TRUE(prefs->Flush());
  EXPECT_EQ(prefs->GetInt("kept"), 1);
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(SetAsideFiles(folder, "prefs.db").empty());
}

TEST(Preferences, SharedStoreIsInMemoryUntilReplaced) {
  Preferences::SetCurrent(nullptr);
  Preferences::Current().SetInt("a", 1);
  EXPECT_EQ(Preferences::Current().GetInt("a"), 1);

  auto replacement = Preferences::InMemory();
  replacement->SetInt("b", 2);
  // Ownership moves to the shared slot, so the store is reached through Current() from here on.
  Preferences::SetCurrent(std::move(replacement));
  EXPECT_FALSE(Preferences::Current().HasKey("a"));
  EXPECT_EQ(Preferences::Current().GetInt("b"), 2);

  Preferences::SetCurrent(nullptr);
  EXPECT_FALSE(Preferences::Current().HasKey("b"));
}

}  // namespace
}  // namespace cr
