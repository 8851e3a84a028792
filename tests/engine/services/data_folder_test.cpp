/*
 * Checks how DataFolder picks and creates a user's folder, and how it carries a file from an old
 * place to a new one. Each test works in its own TempFolder, and those on the lookup order point
 * HOME and the XDG variables into it, so the answer comes from the test's values and not from the
 * machine's. The failure tests start a LogCapture before the call, because the trouble is reported
 * through the log.
 */
#include "engine/services/data_folder.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/services/scoped_env.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, IsChosenFromTheArgumentThenXdgThenHome) {
  TempFolder folder;
  const std::string home = (folder / "home").string();
  const std::string xdg = (folder / "xdg").string();
  struct Row {
    fs::path explicitDir;
    std::optional<std::string> dataHome;
    fs::path expected;
  };
  // An explicit folder is taken as it stands, without "app" added; the XDG and HOME places do get
  // it. An empty or relative XDG value counts as none, so the last three rows share one result.
  const Row kRows[] = {
      {folder / "given" / "deeper", xdg, folder / "given" / "deeper"},
      {{}, xdg, folder / "xdg" / "app"},
      {{}, std::nullopt, folder / "home" / ".local" / "share" / "app"},
      {{}, "", folder / "home" / ".local" / "share" / "app"},
      {{}, "relative/data", folder / "home" / ".local" / "share" / "app"},  // XDG wants absolute paths
  };
  ScopedEnv homeVariable("HOME", home);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.expected.string());
    ScopedEnv dataHome("XDG_DATA_HOME", row.dataHome);
    const fs::path resolved = DataFolder::Resolve("app", row.explicitDir);
    EXPECT_EQ(resolved, row.expected);
    // Nothing here makes these folders beforehand, so Resolve itself has to create the whole chain
    // of parents.
    EXPECT_TRUE(fs::is_directory(resolved));
  }
}

TEST(DataFolder, EachKindHasItsVariableAndItsPlaceUnderHome) {
  TempFolder folder;
  ScopedEnv homeVariable("HOME", (folder / "home").string());
  struct Row {
    UserFolder kind;
    const char* variable;
    fs::path underHome;
  };
  const Row kRows[] = {{UserFolder::Config, "XDG_CONFIG_HOME", ".config"},
                       {UserFolder::Data, "XDG_DATA_HOME", ".local/share"},
                       {UserFolder::State, "XDG_STATE_HOME", ".local/state"}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.variable);
    {
      // The inner block restores the variable before the next ScopedEnv takes it over.
      ScopedEnv set(row.variable, (folder / "xdg").string());
      EXPECT_EQ(DataFolder::Resolve("app", {}, row.kind), folder / "xdg" / "app");
    }
    ScopedEnv unset(row.variable, std::nullopt);
    EXPECT_EQ(DataFolder::Resolve("app", {}, row.kind), folder / "home" / row.underHome / "app");
    EXPECT_EQ(DataFolder::Resolve("app", folder / "given", row.kind), folder / "given");
  }
}

TEST(DataFolder, AFileIsMovedToItsNewPlaceOnlyOnce) {
  TempFolder folder;
  const fs::path old = folder / "data" / "settings.ini";
  const fs::path moved = folder / "config" / "settings.ini";
  // The "config" folder is not made here: MoveOnce has to create the parent of the new place.
  fs::create_directories(old.parent_path());
  WriteFile(old, "language = French\n");
  EXPECT_EQ(DataFolder::MoveOnce(old, moved), moved);
  EXPECT_EQ(ReadFile(moved), "language = French\n");
  EXPECT_FALSE(fs::exists(old));

  // A later start finds the new file: an old one written meanwhile by an older version stays put.
  WriteFile(old, "language = German\n");
  EXPECT_EQ(DataFolder::MoveOnce(old, moved), moved);
  EXPECT_EQ(ReadFile(moved), "language = French\n");
  EXPECT_EQ(ReadFile(old), "language = German\n");

  // Nothing to move.
  EXPECT_EQ(DataFolder::MoveOnce(folder / "none", folder / "new"), folder / "new");
  // The new path comes back although no file is there, so a caller can create its file at that
  // path.
  EXPECT_FALSE(fs::exists(folder / "new"));
}

TEST(DataFolder, AFailedMoveKeepsUsingTheOldFile) {
  TempFolder folder;
  WriteFile(folder / "analytics.jsonl", "{}\n");
  // A regular file cannot hold entries, so the move fails whatever rights the user running the
  // test has.
  WriteFile(folder / "blocker", "a file where the new folder should be");
  LogCapture log;
  EXPECT_EQ(DataFolder::MoveOnce(folder / "analytics.jsonl", folder / "blocker" / "analytics.jsonl"),
            folder / "analytics.jsonl");
  EXPECT_EQ(ReadFile(folder / "analytics.jsonl"), "{}\n");
  EXPECT_TRUE(log.Contains("cannot move"));
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsReported) {
  TempFolder folder;
  WriteFile(folder / "file", "in the way");
  LogCapture log;
  // The path asked for is returned even on failure; only the log tells the caller's user about it.
  EXPECT_EQ(DataFolder::Resolve("app", folder / "file" / "sub"), folder / "file" / "sub");
  EXPECT_TRUE(log.Contains("cannot be created"));
}

}  // namespace
}  // namespace cr
