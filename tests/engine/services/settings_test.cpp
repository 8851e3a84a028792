/*
 * Checks how Settings turns a file of "key = value" lines into lookups and writes changes back.
 * The tests put exact bytes into a temporary folder, load them, and compare the results of Get,
 * the captured warnings or the bytes that Save leaves behind. Warnings are raised while the file
 * is read, so a LogCapture has to exist before Load. Save builds on what Load remembered, both the
 * path and the text of ordinary bad lines, which is why tests of saving run Load, Set and Save in
 * that order on one object.
 */
#include "engine/services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "tests/engine/services/killed_child.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

TEST(Settings, ReadsKeyValueLines) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  // The text mixes a UTF-8 byte order mark, an indented comment, a CRLF ending, blanks around key
  // and value, and a last line without a newline. Only the first '=' splits a line, so motd
  // becomes "see #3 = fine", and a '#' inside a value does not start a comment.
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
  EXPECT_EQ(settings.Get("empty"), "");
  EXPECT_EQ(settings.Get("motd"), "see #3 = fine");
  EXPECT_EQ(settings.Get("last"), "no newline at the end");
  EXPECT_EQ(settings.Get("Language"), std::nullopt);  // keys are case-sensitive
  EXPECT_EQ(settings.Get("missing"), std::nullopt);
}

TEST(Settings, EachBadLineIsSkippedWithAWarningAndTheGoodOnesKept) {
  struct Row {
    const char* line;
    const char* message;  // after "<file>:2: "
  };
  // The rejected text ends in "-secret" in all four rows, and the whole message is compared below,
  // so a warning that echoed the value would fail. In the last row the first setting wins: a stays
  // 1.
  const Row kRows[] = {
      {"language Arabic-secret", "expected \"key = value\""},
      {" = value-secret", "missing key before '='"},
      {"my key = 1-secret", "a key may only hold letters, digits, '_', '-' and '.'"},
      {"a = 3-secret", "\"a\" is already set on line 1"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.line);
    TempFolder folder;
    const auto file = folder / "settings.ini";
    WriteFile(file, std::string("a = 1\n") + row.line + "\nb = 2\n");
    LogCapture log;
    const Settings settings = Settings::Load(file);
    // The count has to stop the test when it is wrong, because the next checks index the first
    // entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, file.string() + ":2: " + row.message + "; line skipped");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(settings.Get("a"), "1");
    EXPECT_EQ(settings.Get("b"), "2");
  }
}

TEST(Settings, CommentsAndBadLinesAreWrittenBackAsTheyStood) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  WriteFile(file,
            "# my settings\r\n"
            "language = French\n"
            "\n"
            "oops no equals\n"
            "  music_volume=0.5\n"
            "language = German\n");
  LogCapture log;
  Settings settings = Settings::Load(file);
  settings.Set("language", "Arabic");
  settings.Set("window_size", "800x600");
  ASSERT_TRUE(settings.Save());
  // Lines with a usable key come out as "key = value", so the indented music_volume=0.5 is tidied.
  // The comment keeps its CRLF, and the second language line stays as text although its value was
  // not taken. A key that is new to the file goes to the end.
  EXPECT_EQ(ReadFile(file),
            "# my settings\r\n"
            "language = Arabic\n"
            "\n"
            "oops no equals\n"
            "music_volume = 0.5\n"
            "language = German\n"
            "window_size = 800x600\n");
  // A default-made directory_iterator marks the end, so this counts the entries. One means that
  // neither a backup nor a temporary file was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no copy needed";
}

// A line of hundreds of megabytes costs neither the time to keep it nor its echo in the log.
TEST(Settings, AHugeLineIsSkippedAndTheOldFileKeptBeforeItIsWrittenOver) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  // 32 << 20 gives a value of 33,554,432 bytes, far past the 4096 a line may hold.
  const std::string huge = "config_host = " + std::string(32 << 20, 'x');
  WriteFile(file, "language = Arabic\n" + huge + "\nmusic_volume = 0.25\n");
  LogCapture log;
  Settings settings = Settings::Load(file);
  EXPECT_EQ(settings.Get("language"), "Arabic");
  EXPECT_EQ(settings.Get("music_volume"), "0.25");
  EXPECT_EQ(settings.Get("config_host"), std::nullopt);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, file.string() + ":2: longer than 4096 bytes; line skipped");

  settings.Set("sound_volume", "0.5");
  ASSERT_TRUE(settings.Save());
  // The huge line was not kept by Load, so it cannot be written back like other bad lines. Saving
  // loses it from settings.ini, and the copy looked for below is the only place it survives.
  EXPECT_EQ(ReadFile(file), "language = Arabic\nmusic_volume = 0.25\nsound_volume = 0.5\n");
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("settings.ini.old-")) kept.push_back(ReadFile(entry.path()));
  ASSERT_EQ(kept.size(), 1u);
  // The copy holds the original in full. The language line with its newline is 18 bytes; the
  // newline after the huge line and the music_volume line are 21 more, which makes 39.
  EXPECT_EQ(kept[0].size(), huge.size() + 39);
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << "kept once";
}

TEST(Settings, AFileOfManyBadLinesNamesTheFirstTwenty) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  std::string text = "language = Arabic\n";
  for (int i = 0; i < 1000; ++i) text += "bad line\n";
  WriteFile(file, text);
  LogCapture log;
  EXPECT_EQ(Settings::Load(file).Get("language"), "Arabic");
  ASSERT_EQ(log.Lines().size(), 21u);
  EXPECT_EQ(log.Lines()[19].text, file.string() + ":21: expected \"key = value\"; line skipped");
  EXPECT_EQ(log.Lines()[20].text, file.string() + ": 980 more bad lines skipped");
}

TEST(Settings, AFifoIsNeitherReadNorWrittenOver) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  // In a child with a time limit: opening it blocked for ever.
  EXPECT_EQ(RunInChild(
                [&] {
                  Log::SetEcho(false);
                  LogCapture log;
                  Settings settings = Settings::Load(file);
                  settings.Set("language", "Arabic");
                  // The child can only answer through its exit code: 0 means that Load gave the
                  // warning and that Save refused as well.
                  return log.Contains("not a regular file") && !settings.Save() ? 0 : 1;
                },
                10),
            0);
  // Checked from the parent after the child's Save: a file renamed over the path would have turned
  // it into a regular one.
  EXPECT_EQ(std::filesystem::status(file).type(), std::filesystem::file_type::fifo);
}

TEST(Settings, ChangesAreSavedToTheFileTheyCameFrom) {
  TempFolder folder;
  // The folder "new" does not exist yet, so Load starts with nothing and Save has to create the
  // folder as well as the file.
  const auto file = folder / "new" / "settings.ini";
  Settings settings = Settings::Load(file);
  settings.Set("language", "French");
  settings.Set("music_volume", "0.5");
  // Written out as it stands, this value would become two lines, and the next Load would find a
  // key named sneaked. It is cut at the line break instead.
  settings.Set("window_size", "800x600\nsneaked = in");  // one line only
  ASSERT_TRUE(settings.Save());
  settings.Set("language", "Arabic");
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
  // Absence raises no warning, unlike the path in the next test, which exists but cannot be read.
  const Settings settings = Settings::Load(folder / "settings.ini");
  EXPECT_EQ(settings.Get("anything"), std::nullopt);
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
