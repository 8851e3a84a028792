/*
 * Checks where DataFolder::Resolve puts an application's data and that it creates the folder.
 * Environment variables are changed through ScopedEnv and all paths lie in a temporary folder.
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
  // A folder given explicitly is used as it is, without the application name added. An
  // XDG_DATA_HOME that is unset, empty or relative falls back to HOME.
  const Row kRows[] = {
      {folder / "given" / "deeper", xdg, folder / "given" / "deeper"},
      {{}, xdg, folder / "xdg" / "app"},
      {{}, std::nullopt, folder / "home" / ".local" / "share" / "app"},
      {{}, "", folder / "home" / ".local" / "share" / "app"},
      {{}, "relative/data", folder / "home" / ".local" / "share" / "app"},  // XDG wants absolute paths
  };
  // Set for all rows, so the fallback creates its folders in the temporary home and not in that of
  // whoever runs the tests.
  ScopedEnv homeVariable("HOME", home);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.expected.string());
    ScopedEnv dataHome("XDG_DATA_HOME", row.dataHome);
    const fs::path resolved = DataFolder::Resolve("app", row.explicitDir);
    EXPECT_EQ(resolved, row.expected);
    EXPECT_TRUE(fs::is_directory(resolved));
  }
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsReported) {
  TempFolder folder;
  WriteFile(folder / "file", "in the way");
  LogCapture log;
  // A regular file stands where a parent folder is needed, so creation must fail. The path is
  // returned all the same, and only the log tells of the problem.
  EXPECT_EQ(DataFolder::Resolve("app", folder / "file" / "sub"), folder / "file" / "sub");
  EXPECT_TRUE(log.Contains("cannot be created"));
}

}  // namespace
}  // namespace cr
