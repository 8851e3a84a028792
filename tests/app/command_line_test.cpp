// The executable's command line as a user meets it: each argument list gives one exit status,
// help and the version go to stdout, and every usage error is one line on stderr.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// None means that neither stream is looked at, so such a row checks the exit status alone.
enum class Stream { None, Out, Err };

// One run of the executable and what is expected of it. The comparison is by prefix, so a row
// states only the part of the output that matters to it.
struct Row {
  const char* what;
  std::vector<std::string> args;
  int exitCode;
  /// Where the run's first words go, and what they start with.
  Stream speaks;
  std::string startsWith;
  // "NAME=value" entries that RunProgram lays over the inherited environment. The empty default
  // lets a row leave the field out.
  std::vector<std::string> environment = {};
};

// Gives each test an empty folder of its own. The process id in its name keeps test processes
// running side by side apart, and clearing it first drops what an earlier process with the same id
// may have left.
class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("cr-command-line-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The file exists and holds well-formed JSON, so the row using it fails on what the replay
    // contains, not on a missing file. The temporary stream closes at the end of the statement, so
    // the text is on disk before a child reads it.
    std::ofstream(folder_ / "not_a_replay.replay") << "{\"frames\": 5}";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Runs the rows in order, and those with --data-dir share one data folder, so a later run finds
// what an earlier one stored there.
TEST_F(CommandLine, EachArgumentListEndsWithItsStatusOnItsStream) {
  const std::string data = (folder_ / "data").string();
  const std::string badReplay = (folder_ / "not_a_replay.replay").string();
  // The parent folder is never created, so writing fails whatever rights the user running the test
  // has.
  const std::string unwritable = (folder_ / "no-such-folder" / "shot.png").string();
  // The status depends on where a bad value comes from: the same wrong assets folder ends with 2
  // when --assets names it and with 1 when the environment variable does.
  const std::vector<Row> rows = {
      {"version", {"--version"}, 0, Stream::Out, "cookie-rover " CR_VERSION "\n"},
      {"help", {"--help"}, 0, Stream::Out, "Cookie Rover"},
      {"a short run from the build tree, on the source tree's assets",
       {"--headless", "--frames", "1", "--data-dir", data},
       0,
       Stream::Out,
       "assets: " CR_SOURCE_DIR "/assets\nscene loaded: StartScene"},
      {"unknown option", {"--bogus"}, 2, Stream::Err, "cookie-rover: "},
      {"stray argument", {"stray"}, 2, Stream::Err, "cookie-rover: "},
      {"option without its value", {"--frames"}, 2, Stream::Err, "cookie-rover: "},
      {"negative frame count", {"--frames", "-1"}, 2, Stream::Err, "cookie-rover: "},
      {"frame count not a number", {"--frames", "many"}, 2, Stream::Err, "cookie-rover: "},
      {"level out of range", {"--level", "12"}, 2, Stream::Err, "cookie-rover: "},
      {"malformed window size", {"--window-size", "720by1280"}, 2, Stream::Err, "cookie-rover: "},
      {"missing replay", {"--replay", (folder_ / "none.replay").string()}, 2, Stream::Err, "cookie-rover: "},
      {"unreadable replay", {"--replay", badReplay, "--data-dir", data}, 2, Stream::Err, "cookie-rover: "},
      {"unknown language",
       {"--headless", "--frames", "1", "--language", "Klingon", "--data-dir", data},
       2,
       Stream::Err,
       "cookie-rover: unknown language \"Klingon\"; known: English"},
      {"unknown scene",
       {"--headless", "--scene", "NoSuchScene", "--data-dir", data},
       2,
       Stream::Err,
       "cookie-rover: --scene NoSuchScene: no such scene"},
      {"empty scene name",
       {"--headless", "--scene", "", "--data-dir", data},
       2,
       Stream::Err,
       "cookie-rover: --scene : no such scene"},
      {"assets folder that is not one",
       {"--headless", "--assets", folder_.string(), "--data-dir", data},
       2,
       Stream::Err,
       "cookie-rover: not an assets folder: --assets " + folder_.string()},
      {"assets variable naming a wrong folder",
       {"--headless", "--frames", "1", "--data-dir", data},
       1,
       Stream::Err,
       "cookie-rover: not an assets folder: $COOKIE_ROVER_ASSETS " + folder_.string(),
       {"COOKIE_ROVER_ASSETS=" + folder_.string()}},
      {"screenshot that cannot be written",
       {"--headless", "--frames", "1", "--screenshot", unwritable, "--data-dir", data},
       1,
       Stream::None,
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const ProgramRun run = RunProgram(CR_APP, row.args, row.environment);
    EXPECT_EQ(run.exitCode, row.exitCode) << "stdout:\n" << run.out << "stderr:\n" << run.err;
    if (row.speaks == Stream::Out) {
      EXPECT_TRUE(run.out.starts_with(row.startsWith)) << run.out;
      // Only the --version and --help rows have a single argument and status 0. The short run
      // passes five, and its stderr is left unchecked.
      if (row.exitCode == 0 && row.args.size() == 1) {
        EXPECT_EQ(run.err, "") << "help and version write nothing else";
      }
    }
    // Covers the wrong assets variable too: its status is 1, but it must also keep to one stderr
    // line.
    if (row.speaks == Stream::Err) {
      EXPECT_EQ(run.out, "") << "a usage error prints nothing on stdout";
      EXPECT_TRUE(run.err.starts_with(row.startsWith)) << run.err;
      // The count is of newlines, so the message must end with one, and a second line would make
      // it 2.
      EXPECT_EQ(Lines(run.err), 1u) << "one line on stderr:\n" << run.err;
    }
  }
}

// Without --data-dir the files go by the XDG rules; an earlier version's settings and analytics
// log, kept in the data folder, move to the config and state folders, and progress stays.
TEST_F(CommandLine, FilesLiveInTheXdgFoldersAndOldOnesMoveThereOnce) {
  // The config and state folders are only named here, not created, so the run has to make them
  // before it can move the old files in.
  const fs::path config = folder_ / "config";
  const fs::path data = folder_ / "data";
  const fs::path state = folder_ / "state";
  fs::create_directories(data / "cookie-rover");
  std::ofstream(data / "cookie-rover" / "settings.ini") << "language = French\n";
  std::ofstream(data / "cookie-rover" / "analytics.jsonl") << "{\"name\":\"earlier\"}\n";
  // HOME names a folder that does not exist. Were a path to fall back to it, the folder would
  // appear and the last check would fail.
  const std::vector<std::string> environment = {"HOME=" + (folder_ / "home").string(),
                                                "XDG_CONFIG_HOME=" + config.string(), "XDG_DATA_HOME=" + data.string(),
                                                "XDG_STATE_HOME=" + state.string()};
  const ProgramRun run = RunProgram(CR_APP, {"--headless", "--frames", "30"}, environment);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream settings(config / "cookie-rover" / "settings.ini");
  std::string firstLine;
  std::getline(settings, firstLine);
  // Only the first line is compared, which leaves room for the program to write more below it.
  EXPECT_EQ(firstLine, "language = French");
  EXPECT_FALSE(fs::exists(data / "cookie-rover" / "settings.ini"));
  std::ifstream analytics(state / "cookie-rover" / "analytics.jsonl");
  // The planted event has to come first, which shows that the old log was carried over and not
  // replaced by a new one. If the log is missing, firstLine still holds the language line and the
  // comparison fails.
  std::getline(analytics, firstLine);
  EXPECT_EQ(firstLine, "{\"name\":\"earlier\"}");
  EXPECT_FALSE(fs::exists(data / "cookie-rover" / "analytics.jsonl"));
  EXPECT_TRUE(fs::exists(data / "cookie-rover" / "preferences.db"));
  EXPECT_FALSE(fs::exists(folder_ / "home")) << "nothing under the home folder when XDG names every place";
}

// "analytics = 0" in the settings keeps no usage log at all.
TEST_F(CommandLine, TheAnalyticsSwitchInTheSettingsKeepsNoLog) {
  const fs::path data = folder_ / "portable";
  fs::create_directories(data);
  std::ofstream(data / "settings.ini") << "analytics = 0\n";
  const ProgramRun run = RunProgram(CR_APP, {"--headless", "--frames", "600", "--data-dir", data.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The stored preferences prove that the run used this folder, so the absent log below is not
  // just a log written elsewhere.
  EXPECT_TRUE(fs::exists(data / "preferences.db"));
  EXPECT_FALSE(fs::exists(data / "analytics.jsonl"));
}

TEST_F(CommandLine, HelpListsTheExitStatuses) {
  const ProgramRun run = RunProgram(CR_APP, {"--help"});
  // The spaces around each digit tie the match to the status column, so a digit elsewhere in the
  // help does not count.
  for (const char* line : {"Exit status:", "  0  ", "  1  ", "  2  ", "  3  ", "COOKIE_ROVER_ASSETS"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

}  // namespace
}  // namespace cr
