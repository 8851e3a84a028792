/*
 * Puts the Preferences store through reopening, damaged files, several processes at once and
 * unusable paths, on real SQLite files. Set and delete calls change the values held in memory;
 * Flush or the destructor carries them to the file, which is why many tests close one store in an
 * inner block before opening the next. A damaged or foreign file is set aside and a fresh one
 * begun, while a path that cannot be used is left alone and the store works from memory. Child
 * processes answer through an exit code or a pipe, because a failed expectation inside a child
 * would not reach the parent's results.
 */
#include "engine/services/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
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
  // ASSERT_EQ returns from this helper only; the calling test goes on after it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // sqlite3_exec runs all the statements in the string, so a caller can pass a schema and its rows
  // together. `error` stays null on success, which both the message and sqlite3_free allow for.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// `stem` is the full file name, such as "prefs.db"; a damaged file is kept beside it with
// ".damaged-" and more added. An empty result means that nothing was set aside.
std::vector<fs::path> SetAsideFiles(const TempFolder& folder, const std::string& stem) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with(stem + ".damaged-")) found.push_back(entry.path());
  }
  return found;
}

TEST(Preferences, ValuesSurviveReopening) {
  TempFolder folder;
  // The "nested" folder does not exist yet, so Open has to make it.
  const fs::path file = folder / "nested" / "prefs.db";
  {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("launch_count", 3);
    prefs->SetInt("lvl0", -1);
    prefs->SetInt("big", 2147483647);
    prefs->SetString("motd_url", "https:\\/\\/example.org");
    prefs->SetString("empty", "");
    prefs->SetString("arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
    // The lengths are given because a plain literal would end at the zero byte: 7 bytes for the
    // key, 3 for the value.
    prefs->SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
    prefs->SetInt("deleted", 1);
    prefs->SetInt("retyped", 5);
    EXPECT_TRUE(prefs->Flush());
    // These two changes come after a flush, so they have to remove and replace rows already in the
    // file, not just pending ones.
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
  // A stored empty string is a value; the default is for absent keys.
  EXPECT_EQ(prefs->GetString("empty", "default"), "");
  EXPECT_EQ(prefs->GetString("arabic"), "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
  EXPECT_EQ(prefs->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
  EXPECT_FALSE(prefs->HasKey("deleted"));
  EXPECT_EQ(prefs->GetString("retyped"), "five");
  // The new string has replaced the integer, so the key can no longer be read as a number and the
  // default comes back.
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
    // The order counts: DeleteAll drops the two stored rows, but "old1" is set again afterwards
    // and must survive with 10. A flush that wrote the new keys and then cleared the table would
    // lose it.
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
  // The temporary store is destroyed at the end of this statement, so its destructor has written
  // the value before the next line opens the file.
  Preferences::Open(file)->SetInt("seenIntro", 1);
  EXPECT_EQ(Preferences::Open(file)->GetInt("seenIntro"), 1);
}

TEST(Preferences, ReadingTheOtherTypeGivesTheDefault) {
  auto prefs = Preferences::InMemory();
  prefs->SetInt("number", 7);
  prefs->SetString("text", "7");
  // There is no conversion between the types: the integer 7 is not given as "7", nor the text "7"
  // as 7. HasKey does not look at the type.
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
  // A store without a file has nothing to write, and Flush reports success.
  EXPECT_TRUE(prefs->Flush());
}

TEST(Preferences, KeysAndValuesThatLookLikeSqlAreStoredAsGiven) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  // If the key were pasted into a statement, its quote would end the literal and the rest would
  // run as SQL. Finding "other" again after reopening shows that the table was neither dropped nor
  // emptied.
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
  // The fork gives the child its own copy of `prefs`; the parent's pointer stays null until the
  // file is opened again below.
  const char verdict = RunThenKill([&] {
    Log::SetEcho(false);
    prefs = Preferences::Open(file);
    bool flushed = true;
    for (int batch = 0; batch < kBatches; ++batch) {
      for (int i = 0; i < kPerBatch; ++i) prefs->SetInt("key" + std::to_string(batch * kPerBatch + i), batch);
      // Flush stands first so that it still runs after an earlier one has failed.
      flushed = prefs->Flush() && flushed;
    }
    prefs->SetInt("unflushed", 1);
    // "key0" was flushed as 0 in the first batch. Reading 0 and not 99 afterwards shows that the
    // last flushed value is the one that stays.
    prefs->SetInt("key0", 99);
    return flushed ? 'y' : 'n';  // killed with these changes still pending
  });
  ASSERT_NE(verdict, 0) << "the child died before flushing";
  ASSERT_EQ(verdict, 'y') << "a flush failed in the child";

  prefs = Preferences::Open(file);
  for (int n = 0; n < kBatches * kPerBatch; ++n) {
    // Integer division gives back the batch: key 30 was written in batch 30 / 25 = 1.
    EXPECT_EQ(prefs->GetInt("key" + std::to_string(n), -1), n / kPerBatch) << "key" << n;
  }
  EXPECT_FALSE(prefs->HasKey("unflushed"));
}

TEST(Preferences, GarbageFileIsSetAsideAndTheStoreStartsFresh) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  std::string garbage(8192, '\0');
  // A fixed pattern, starting with the bytes 7 and 138, makes the run repeatable and does not
  // begin with the header of an SQLite file.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
  WriteFile(file, garbage);

  LogCapture log;
  {
    auto prefs = Preferences::Open(file);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_FALSE(prefs->HasKey("anything"));
    prefs->SetInt("fresh", 1);
    EXPECT_TRUE(prefs->Flush());
  }
  const std::vector<fs::path> aside = SetAsideFiles(folder, "prefs.db");
  ASSERT_EQ(aside.size(), 1u);
  // The damaged file keeps its exact bytes, so whatever it held can still be examined.
  EXPECT_EQ(ReadFile(aside[0]), garbage);
  EXPECT_EQ(Preferences::Open(file)->GetInt("fresh"), 1);
}

TEST(Preferences, PrefsTablesOfAnyOtherLayoutAreSetAside) {
  // The one layout accepted is `k TEXT PRIMARY KEY, v` with WITHOUT ROWID and nothing attached to
  // the table. A text type on `v` would turn the integer 1 into '1', NOCASE would make "x" and "X"
  // the same key, the trigger would empty the table after an insert, and the unique index would
  // refuse two keys with equal values.
  const char* const kSchemas[] = {
      "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES('x', 1);",
      "CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('x', 1);",  // no unique key
      "CREATE TABLE data(k, v); CREATE VIEW prefs AS SELECT k, v FROM data;",
      // These take every write, but integers come back as text or two keys are one.
      "CREATE TABLE prefs(k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID; INSERT INTO prefs VALUES('x', 1);",
      "CREATE TABLE prefs(k TEXT PRIMARY KEY, v TEXT) STRICT, WITHOUT ROWID; INSERT INTO prefs VALUES('x', 1);",
      "CREATE TABLE prefs(k TEXT PRIMARY KEY COLLATE NOCASE, v) WITHOUT ROWID; INSERT INTO prefs VALUES('x', 1);",
      "CREATE TABLE prefs(k TEXT PRIMARY KEY, v); INSERT INTO prefs VALUES('x', 1);",
      "CREATE TABLE prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO prefs VALUES('x', 1);"
      "CREATE TRIGGER forget AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;",
      "CREATE TABLE prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO prefs VALUES('x', 1);"
      "CREATE UNIQUE INDEX one_value ON prefs(v);",
      // A schema SQLite cannot compile, two letters swapped: every statement on the table fails.
      "CREATE TABLE prefs(k TEXT PRIMARY KEY, v CHECK(typeof(v) = 'text')) WITHOUT ROWID;"
      "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'typeof', 'typofe');",
  };
  for (const char* schema : kSchemas) {
    SCOPED_TRACE(schema);
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    RunSql(file, schema);
    {
      LogCapture log;
      auto prefs = Preferences::Open(file);
      EXPECT_TRUE(log.Contains("damaged"));
      // The old row is not carried over into the fresh store, even where it could have been read.
      EXPECT_FALSE(prefs->HasKey("x"));
      prefs->SetInt("x", 2);
      // Two keys that differ only in case have to stay apart, which the NOCASE layout above could
      // not do.
      prefs->SetInt("X", 3);
      EXPECT_TRUE(prefs->Flush());
    }
    EXPECT_EQ(SetAsideFiles(folder, "prefs.db").size(), 1u);
    auto prefs = Preferences::Open(file);
    EXPECT_EQ(prefs->GetInt("x"), 2);
    EXPECT_EQ(prefs->GetInt("X"), 3);
  }
}

TEST(Preferences, OtherTablesBesideTheStoresOwnAreLeftBe) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  RunSql(file,
         "CREATE TABLE prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO prefs VALUES('x', 1);"
         "CREATE TABLE notes(text); CREATE INDEX by_text ON notes(text);");
  LogCapture log;
  EXPECT_EQ(Preferences::Open(file)->GetInt("x"), 1);
  // The layout check covers the "prefs" table and what is attached to it; a separate table with
  // its own index must not even cause a warning.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(SetAsideFiles(folder, "prefs.db").empty());
}

TEST(Preferences, AnEmptyFileIsANewStore) {
  // What a first launch killed before its first write leaves.
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  fs::copy_file(CR_SOURCE_DIR "/tests/data/preferences/empty.db", file);
  // Guards the test data: with any content in the copied file the test would check something else.
  ASSERT_EQ(fs::file_size(file), 0u);
  LogCapture log;
  {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("lvl1", 5);
    EXPECT_TRUE(prefs->Flush());
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(SetAsideFiles(folder, "prefs.db").empty());
  EXPECT_EQ(Preferences::Open(file)->GetInt("lvl1"), 5);
}

// Games started together on a new data folder: whichever makes the file, the others use it.
TEST(Preferences, FirstLaunchesTogetherShareOneNewStore) {
  // The order in which the processes reach the file varies, so one round could pass by luck;
  // twenty give a clash more chances to show.
  constexpr int kRounds = 20;
  constexpr int kGames = 3;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    TempFolder folder;
    const fs::path file = folder / "preferences.db";
    // The pipe is a starting gate. Nothing is written to it: a read returns 0 once all write ends
    // are closed, which lets the waiting children go together.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> games;
    for (int game = 0; game < kGames; ++game) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The child must close its own copy of the write end, or its read below would never see
        // the end of the pipe.
        close(gate[1]);
        char ignored;
        if (read(gate[0], &ignored, 1) != 0) _exit(2);  // every game starts when the gate closes
        Log::SetEcho(false);
        LogCapture log;
        auto prefs = Preferences::Open(file);
        prefs->SetInt("game" + std::to_string(game), game + 1);
        // Any log line counts as a failure, so a game that takes another's half-made file for a
        // damaged one is caught even if its save works.
        const bool ok = prefs->Flush() && log.Lines().empty();
        // _exit runs no destructors, so the store is closed by hand first.
        prefs.reset();
        _exit(ok ? 0 : 1);
      }
      games.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    for (const pid_t game : games) {
      int status = 0;
      waitpid(game, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game warned or failed to save";
    }
    EXPECT_TRUE(SetAsideFiles(folder, "preferences.db").empty());
    auto prefs = Preferences::Open(file);
    // All three values must be in the one file; a game that had replaced it would have lost the
    // others' keys.
    for (int game = 0; game < kGames; ++game) EXPECT_EQ(prefs->GetInt("game" + std::to_string(game)), game + 1);
  }
}

// Two games on one data folder: a flush merges with what the file holds as it writes, other
// stores' writes since this one read it included, and reads back what they changed.
TEST(Preferences, FlushMergesWithWhatTheFileHoldsThen) {
  std::vector<std::pair<int, int>> merged;  // what the merge was given: stored, mine
  // std::get<int> throws on a string value, so this merge is fit only for keys that hold integers.
  const Preferences::Merge sum = [&](const Preferences::Value& stored, const Preferences::Value& mine) {
    merged.emplace_back(std::get<int>(stored), std::get<int>(mine));
    return Preferences::Value(std::get<int>(stored) + std::get<int>(mine));
  };
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  {
    auto first = Preferences::Open(file);
    first->SetInt("key", 1);
    first->SetInt("gone", 1);
  }
  // This store reads key = 1 now; the changes made by `other` below reach the file when that store
  // is destroyed, after this read.
  auto mine = Preferences::Open(file);
  {
    auto other = Preferences::Open(file);
    other->SetInt("key", 2);
    other->SetInt("other", 9);
    other->DeleteKey("gone");
  }
  // The merge runs at once against the value held, 1 + 3 = 4, and again at the flush against the
  // value stored.
  mine->SetInt("key", 3, sum);
  EXPECT_EQ(mine->GetInt("key"), 4) << "merged with the value held";
  mine->SetInt("new", 4, sum);
  ASSERT_TRUE(mine->Flush());
  // The flush passes on the 4 already held, not the 3 given to SetInt, so the result is 2 + 4 = 6.
  // A merge function must therefore expect to be called more than once for one change. "new" has
  // no stored value and does not appear in the list.
  EXPECT_EQ(merged, (std::vector<std::pair<int, int>>{{1, 3}, {2, 4}})) << "at the flush, the other store's value";
  EXPECT_EQ(mine->GetInt("key"), 6);
  EXPECT_EQ(mine->GetInt("new"), 4) << "nothing stored: written as it is";
  EXPECT_EQ(mine->GetInt("other"), 9);
  EXPECT_FALSE(mine->HasKey("gone"));
  // Setting the key without a merge also drops the earlier one: 5 replaces the stored 6 instead of
  // being added to it.
  mine->SetInt("key", 5);
  ASSERT_TRUE(mine->Flush());
  auto reopened = Preferences::Open(file);
  EXPECT_EQ(reopened->GetInt("key"), 5) << "without a merge the last writer wins";
  EXPECT_EQ(reopened->GetInt("new"), 4);
}

// Each flush reads, merges and writes under the file's write lock: counting from two processes at
// once loses no step.
TEST(Preferences, TwoProcessesCountingTogetherLoseNoStep) {
  constexpr int kSteps = 100;
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  // The second argument is ignored and the step is added to what is stored. If both processes hold
  // 5 and one flushes 6, the other writes 6 + 1 = 7, where a plain write would put 6 again.
  const Preferences::Merge oneMore = [](const Preferences::Value& stored, const Preferences::Value&) {
    return Preferences::Value(std::get<int>(stored) + 1);
  };
  // Starting from a stored 0 gives the merge a value to work on from the first step, and the file
  // exists before the children are forked.
  Preferences::Open(file)->SetInt("count", 0);
  std::vector<pid_t> counters;
  for (int n = 0; n < 2; ++n) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Log::SetEcho(false);
      auto prefs = Preferences::Open(file);
      bool ok = true;
      for (int step = 0; step < kSteps; ++step) {
        prefs->SetInt("count", prefs->GetInt("count") + 1, oneMore);
        // A flush has to succeed even when the other process is writing at that moment, so one
        // refusal fails the child.
        ok = prefs->Flush() && ok;
      }
      prefs.reset();
      _exit(ok ? 0 : 1);
    }
    counters.push_back(child);
  }
  for (const pid_t counter : counters) {
    int status = 0;
    waitpid(counter, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Two processes of 100 steps each make 200.
  EXPECT_EQ(Preferences::Open(file)->GetInt("count"), 2 * kSteps);
}

TEST(Preferences, DamagedFilesThatLookUsableAreSetAsideToo) {
  const std::pair<const char*, const char*> kFiles[] = {
      {"duplicate_key.db", "row not in PRIMARY KEY order"},  // passes quick_check; writes to it were lost
      {"foreign.db", "a database of something else"},
  };
  for (const auto& [name, why] : kFiles) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // The test works on a copy because the store moves a damaged file away and writes a new one in
    // its place.
    fs::copy_file(fs::path(CR_SOURCE_DIR "/tests/data/preferences") / name, file);
    LogCapture log;
    {
      auto prefs = Preferences::Open(file);
      // The reason follows the opening bracket directly, so this checks why the file was refused
      // and not just that it was.
      EXPECT_TRUE(log.Contains("damaged (" + std::string(why)));
      EXPECT_FALSE(prefs->HasKey("lvl1"));
      prefs->SetInt("lvl1", 5);
      EXPECT_TRUE(prefs->Flush());
    }
    EXPECT_EQ(SetAsideFiles(folder, "prefs.db").size(), 1u);
    EXPECT_EQ(Preferences::Open(file)->GetInt("lvl1"), 5);
  }
}

TEST(Preferences, RowsOfOtherTypesAreSkippedWithAWarning) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  // The layout is the accepted one, so only the rows are at fault. 1099511627776 is 2 to the power
  // of 40, far beyond 2147483647, the largest 32-bit integer.
  RunSql(file,
         "CREATE TABLE prefs(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('real', 1.5), ('blob', x'00ff'), ('null', NULL), ('huge', 1099511627776),"
         "('fine', 3), ('text', 'ok');");
  LogCapture log;
  auto prefs = Preferences::Open(file);
  // Four of the six rows are skipped: the real, the blob, the null and the integer that is too
  // large.
  EXPECT_TRUE(log.Contains("ignored 4"));
  EXPECT_EQ(prefs->GetInt("fine"), 3);
  EXPECT_EQ(prefs->GetString("text"), "ok");
  for (const char* skipped : {"real", "blob", "null", "huge"}) EXPECT_FALSE(prefs->HasKey(skipped)) << skipped;
  // Odd rows are no reason to give up the whole file, which stays in use.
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
  // Flush returns true although nothing reaches the disk, so a caller cannot tell from it that the
  // values will be gone at the next start.
  EXPECT_TRUE(prefs->Flush());
  EXPECT_EQ(prefs->GetInt("kept"), 1);
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(SetAsideFiles(folder, "prefs.db").empty());
}

TEST(Preferences, AFifoInThePlaceOfAFileIsLeftAlone) {
  for (const char* fifo : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
    SCOPED_TRACE(fifo);
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    Preferences::Open(file)->SetInt("kept", 1);
    // The journal files may already be gone after the store has closed; fs::remove returns false
    // for a missing file and does not throw.
    fs::remove(folder / fifo);
    ASSERT_EQ(mkfifo((folder / fifo).c_str(), 0600), 0);
    // In a child with a time limit: opening it blocked for ever.
    EXPECT_EQ(RunInChild(
                  [&] {
                    Log::SetEcho(false);
                    LogCapture log;
                    auto prefs = Preferences::Open(file);
                    prefs->SetInt("lost", 1);
                    // The child answers 0 only if the flush succeeded and the warning appeared. If
                    // the time limit ends it, RunInChild returns -1, which fails the comparison as
                    // well.
                    return prefs->Flush() && log.Contains("not a regular file") ? 0 : 1;
                  },
                  10),
              0);
    EXPECT_EQ(fs::status(folder / fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(SetAsideFiles(folder, "prefs.db").empty());
  }
}

// A data folder the player may read but not write (a read-only medium, a copied-in save).
TEST(Preferences, AReadOnlyFolderIsReadAndNothingIsWritten) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  Preferences::Open(file)->SetInt("lvl0", 3);
  ASSERT_FALSE(fs::exists(folder / "prefs.db-wal")) << "the last close folds the journal into the file";
  const std::string before = ReadFile(file);
  // The execute bits stay because a folder needs them for the files inside it to be opened.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Each exit code names the step that failed: 2 for changing user, 3 for reading, 4 for the log,
  // 5 for the change kept in memory. The group is changed before the user, as the right to do so
  // is lost with the superuser.
  const int verdict = RunInChild([&] {
    // The superuser writes anywhere: the game runs as a user who may not.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
    Log::SetEcho(false);
    LogCapture log;
    auto prefs = Preferences::Open(file);
    if (prefs->GetInt("lvl0") != 3) return 3;
    if (!log.Contains("cannot be written") || log.Contains("damaged")) return 4;
    prefs->SetInt("lvl0", 0);
    return prefs->Flush() && prefs->GetInt("lvl0") == 0 ? 0 : 5;
  });
  // Write access is given back before the checks, so that the temporary folder can be emptied
  // whatever they find.
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(ReadFile(file), before);
  // The single entry is the store's own file: no journal and no set-aside copy was left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no files made";
}

TEST(Preferences, SharedStoreIsInMemoryUntilReplaced) {
  // The shared store belongs to the process, so the test starts from a new one and leaves none of
  // its keys behind.
  Preferences::SetCurrent(nullptr);
  Preferences::Current().SetInt("a", 1);
  EXPECT_EQ(Preferences::Current().GetInt("a"), 1);

  auto replacement = Preferences::InMemory();
  replacement->SetInt("b", 2);
  // Ownership passes to the shared slot, and the store before it goes together with its key "a".
  Preferences::SetCurrent(std::move(replacement));
  EXPECT_FALSE(Preferences::Current().HasKey("a"));
  EXPECT_EQ(Preferences::Current().GetInt("b"), 2);

  Preferences::SetCurrent(nullptr);
  EXPECT_FALSE(Preferences::Current().HasKey("b"));
}

}  // namespace
}  // namespace cr
