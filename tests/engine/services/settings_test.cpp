/*
 * Checks how the settings file is parsed, rejected and written back. A test writes a file or
 * leaves it absent, loads it, and compares the lookups and the captured log. Loading returns a
 * usable Settings even on failure, so the log is what tells a missing file, an unreadable one and
 * a malformed one apart.
 */
#include "engine/services/settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

TEST(Settings, ReadsKeyValueLines) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  // The leading byte order mark must be skipped, or the first line would not count as a comment
  // and would discard the file for having no '='. Blanks around keys and values are trimmed, as is
  // the \r, while inner spaces stay. Only the first '=' splits a line, and '#' opens a comment
  // only at its start, so "motd" keeps both.
  WriteFile(file,
            "\xEF\xBB\xBF# written by hand\n"
            "config_host = https://config.example.org\n"
            "\n"
            "   # indented comment\n"
            "language=Arabic\r\n"
            "\tdata.dir-2 =   spaced out value  \n"
            "empty =\n"
            "motd = see #3 = fine\n"
            "last = no newline at the end");
  LogCapture log;
  const Settings settings = Settings::Load(file);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(settings.Get("config_host"), "https://config.example.org");
  EXPECT_EQ(settings.Get("language"), "Arabic");
  EXPECT_EQ(settings.Get("data.dir-2"), "spaced out value");
  // A key with nothing after '=' is present with an empty value, unlike a missing key, which gives
  // nullopt.
  EXPECT_EQ(settings.Get("empty"), "");
  EXPECT_EQ(settings.Get("motd"), "see #3 = fine");
  EXPECT_EQ(settings.Get("last"), "no newline at the end");
  EXPECT_EQ(settings.Get("Language"), std::nullopt);  // keys are case-sensitive
  EXPECT_EQ(settings.Get("missing"), std::nullopt);
}

TEST(Settings, AMalformedLineDiscardsTheWholeFileWithOneMessage) {
  struct Row {
    const char* content;
    const char* message;  // after "<file>:"
  };
  const Row kRows[] = {
      {"a = 1\nlanguage Arabic\n", "2: expected \"key = value\""},
      {"a = 1\n = value\n", "2: missing key before '='"},
      {"# c\n\nmy key = 1\n", "3: key \"my key\" may only hold letters, digits, '_', '-' and '.'"},
      {"a = 1\nb = 2\na = 3\n", "3: \"a\" is already set on line 1"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.content);
    TempFolder folder;
    const auto file = folder / "settings.ini";
    WriteFile(file, row.content);
    LogCapture log;
    const Settings settings = Settings::Load(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, file.string() + ":" + row.message + "; using the default settings");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(settings.Get("a"), std::nullopt);  // lines before the fault are dropped too
  }
}

TEST(Settings, ChangesAreSavedToTheFileTheyCameFrom) {
  TempFolder folder;
  // Neither the folder nor the file exists: loading gives the defaults but remembers the path, and
  // saving creates both.
  const auto file = folder / "new" / "settings.ini";
  Settings settings = Settings::Load(file);
  settings.Set("language", "French");
  settings.Set("music_volume", "0.5");
  // The value is cut at the line break; written whole, it would come back as a second setting.
  settings.Set("window_size", "800x600\nsneaked = in");  // one line only
  ASSERT_TRUE(settings.Save());
  settings.Set("language", "Arabic");
  // Saving again must replace the old "language" line, because a file with the key twice would be
  // discarded on loading.
  ASSERT_TRUE(settings.Save());
  const Settings again = Settings::Load(file);
  EXPECT_EQ(again.Get("language"), "Arabic");
  EXPECT_EQ(again.Get("music_volume"), "0.5");
  EXPECT_EQ(again.Get("window_size"), "800x600");
  EXPECT_EQ(again.Get("sneaked"), std::nullopt);
  EXPECT_TRUE(Settings{}.Save()) << "tied to no file: nothing to write";
}

TEST(Settings, AMissingFileGivesTheDefaultsSilently) {
  TempFolder folder;
  LogCapture log;
  const Settings settings = Settings::Load(folder / "settings.ini");
  EXPECT_EQ(settings.Get("anything"), std::nullopt);
  // Having no file is a normal state, so unlike an unreadable path it logs nothing.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Settings, AnUnreadableFileIsReported) {
  TempFolder folder;
  LogCapture log;
  const Settings settings = Settings::Load(folder.path());  // a folder cannot be read as a file
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_EQ(settings.Get("anything"), std::nullopt);
}

}  // namespace
}  // namespace cr
