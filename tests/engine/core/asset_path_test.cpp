/*
 * Tests the two checks on asset files: one judges a name purely as text, the other judges a path
 * on disk and answers with the reason for refusing it.
 */
#include "engine/core/asset_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cr {
namespace {

// Accepted names are relative, use forward slashes, and have no empty, "." or ".." segment. A
// trailing slash counts as an empty last segment.
TEST(AssetPath, NamesStayInsideTheirFolder) {
  const std::pair<const char*, bool> rows[] = {
      {"hero/head.svg", true}, {"a", true},          {"", false},      {"/etc/shadow", false},
      {"../secret", false},    {"a/../../b", false}, {"a//b", false},  {"./a", false},
      {"a/", false},           {"a\\b", false},      {"a/./b", false}, {"..", false},
  };
  for (const auto& [name, safe] : rows) EXPECT_EQ(IsSafeAssetName(name), safe) << name;
}

TEST(AssetPath, OnlyRegularFilesInsideTheRootMayBeOpened) {
  const std::filesystem::path root = CR_SOURCE_DIR "/assets";
  // Opening a FIFO for reading can block until a writer appears, so it must be recognised by its
  // type. The process id keeps parallel runs from colliding on the name.
  const std::filesystem::path fifo =
      std::filesystem::temp_directory_path() / ("cr-asset-fifo-" + std::to_string(::getpid()));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // What counts is where a path leads: ".." is accepted while the result stays under the root, and
  // refused once it leaves.
  const std::pair<std::filesystem::path, const char*> rows[] = {
      {root / "localisation/strings.json", ""},
      {root / "art/../localisation/strings.json", ""},
      {root / "../tests/data/svg/huge_gradient.svg", "cannot be read: outside the assets folder"},
      {"/etc/passwd", "cannot be read: outside the assets folder"},
      {root / "art", "cannot be read: not a regular file"},
      {root / "missing.json", "cannot be read: not found"},
  };
  for (const auto& [file, refusal] : rows) EXPECT_EQ(AssetFileRefusal(root, file), refusal) << file;
  EXPECT_EQ(AssetFileRefusal({}, fifo), "cannot be read: not a regular file");
  EXPECT_EQ(AssetFileRefusal({}, "/etc/passwd"), "") << "an empty root confines nothing";
  std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace cr
