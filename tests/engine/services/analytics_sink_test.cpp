/*
 * Checks the analytics log: a sink writes each event as one line of JSON, and the cases read the
 * file back to compare text or parsed values. Time comes from a clock function the caller passes
 * in, and without one it is 0. Further cases cover appending, setting a full log aside, and places
 * that cannot be opened, where events are dropped after a warning. The shared sink is global state
 * and is put back to null when its case ends.
 */
#include "engine/services/analytics_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/services/killed_child.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

// Splits the file at line breaks. The break that ends the last event adds no empty entry, so the
// count equals the number of events.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::istringstream in(ReadFile(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text is compared exactly, which fixes the order of the keys and the form of the numbers: an
// integer has no fraction, and the float 0.1f is written as 0.1 rather than with the digits it
// gains as a double. An event without a position has no such key, while empty parameters still
// appear as {}.
TEST(AnalyticsSink, WritesOneJsonLinePerEventAsItHappens) {
  TempFolder folder;
  const auto file = folder / "logs" / "analytics.jsonl";
  double now = 12.5;
  // The clock captures now by reference, so assigning to it later moves the time of the next
  // event. The logs folder does not exist yet; the sink has to create it.
  auto sink = AnalyticsSink::ToFile(file, [&] { return now; });
  sink->LogEvent("level_end", {{"level", "3"}, {"cookies", std::int64_t{2}}, {"time", 0.1f}, {"since", 0.25}},
                 Vec3(1.0f, -2.5f, 0.0f));
  now = 13.0;
  sink->LogEvent("config_load_failed_timeout");

  // Read while the sink is still open: every line is already in the file.
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0],
      R"({"name":"level_end","params":{"level":"3","cookies":2,"time":0.1,"since":0.25},"position":[1.0,-2.5,0.0],"time":12.5})");
  EXPECT_EQ(lines[1], R"({"name":"config_load_failed_timeout","params":{},"time":13.0})");
}

// A raw line break in a name would split the event in two and spoil both lines for a reader. The
// text is used as event name, parameter name and value, since all three need escaping.
TEST(AnalyticsSink, TextIsEscapedSoEveryEventStaysOneLine) {
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  const std::string awkward = "quote\" backslash\\ newline\n tab\t bell\x07 \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A";
  // "\xC3(" starts a two-byte character but does not continue it. Only the bad byte is replaced;
  // the bracket after it survives.
  AnalyticsSink::ToFile(file, {})->LogEvent(awkward, {{awkward, awkward}, {"broken", "\xC3("}});

  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json event = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(event["name"], awkward);
  EXPECT_EQ(event["params"][awkward], awkward);
  EXPECT_EQ(event["params"]["broken"], "\xEF\xBF\xBD(");  // invalid UTF-8 replaced, not dropped
  EXPECT_EQ(event["time"], 0.0);
  EXPECT_FALSE(event.contains("position"));
}

// JSON with the same key twice is read differently by different parsers, so the sink writes each
// key once. The parsed objects are compared, so the order of the keys plays no part here.
TEST(AnalyticsSink, RepeatedParameterKeepsItsLastValue) {
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  AnalyticsSink::ToFile(file, {})->LogEvent("e", {{"k", "first"}, {"other", "x"}, {"k", "last"}});
  EXPECT_EQ(nlohmann::json::parse(Lines(file).at(0))["params"], nlohmann::json({{"k", "last"}, {"other", "x"}}));
}

// Each sink lives for one statement, so the second opens a file that the first has already closed
// and must add to it rather than start over.
TEST(AnalyticsSink, AppendsToWhatIsAlreadyThere) {
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  WriteFile(file, "{\"name\":\"from an earlier run\"}\n");
  AnalyticsSink::ToFile(file, {})->LogEvent("first");
  AnalyticsSink::ToFile(file, {})->LogEvent("second");
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"name\":\"from an earlier run\"}");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "second");
}

// Every line takes 37 bytes, so four make 148 and a fifth would make 185, over the limit of 150.
// The size counted includes what an earlier run left in the file.
TEST(AnalyticsSink, AFullLogIsSetAsideOnceForANewOneSoItStaysBounded) {
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  const std::string line = R"({"name":"e","params":{},"time":0.0})";  // 36 bytes and a line break
  WriteFile(file, line + "\n" + line + "\n");                        // 74 bytes from an earlier run
  {
    auto sink = AnalyticsSink::ToFile(file, {}, 150);
    sink->LogEvent("e");  // 111 bytes
    sink->LogEvent("e");  // 148
    EXPECT_EQ(Lines(file).size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.1"));
    sink->LogEvent("e");  // would pass 150: the four lines move aside
    EXPECT_EQ(Lines(folder / "analytics.jsonl.1").size(), 4u);
    EXPECT_EQ(Lines(file), std::vector<std::string>{line});
    // From one line, three more fill the file and the next moves it aside; that happens twice in
    // eight events. What remains is one line in the file and four in the older one, five in all.
    for (int i = 0; i < 8; ++i) sink->LogEvent("e");
  }
  // Never more than the limit in either file; the older set-aside log is gone.
  EXPECT_LE(std::filesystem::file_size(file), 150u);
  EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), 150u);
  EXPECT_EQ(Lines(file).size() + Lines(folder / "analytics.jsonl.1").size(), 5u);
}

TEST(AnalyticsSink, AFileThatCannotBeOpenedDropsEventsWithOneWarning) {
  TempFolder folder;
  LogCapture log;
  auto sink = AnalyticsSink::ToFile(folder.path(), {});  // a folder, not a file
  EXPECT_TRUE(log.Contains("analytics: cannot open"));
  sink->LogEvent("dropped", {{"a", "b"}});
  AnalyticsSink::Null()->LogEvent("dropped");
  // The only line is the one from opening: neither the failed sink nor the null one logs when it
  // drops an event, so a long run does not flood the log.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Current() returns a reference and can be used at any time, even after SetCurrent(nullptr), which
// brings back a sink that drops events.
TEST(AnalyticsSink, SharedSinkIsNullUntilReplaced) {
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  AnalyticsSink::SetCurrent(nullptr);
  AnalyticsSink::Current().LogEvent("nowhere");
  AnalyticsSink::SetCurrent(AnalyticsSink::ToFile(file, [] { return 1.0; }));
  AnalyticsSink::Current().LogEvent("somewhere");
  AnalyticsSink::SetCurrent(nullptr);
  AnalyticsSink::Current().LogEvent("nowhere again");
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "somewhere");
}

// Opening a FIFO for writing waits until something reads it, which would hang the game. The child
// returns 0 only if the refusal was logged, so both a hang and a missing message fail the
// comparison.
TEST(AnalyticsSink, AFifoInThePlaceOfTheFileIsNotOpened) {
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  // In a child with a time limit: opening it blocked for ever.
  EXPECT_EQ(RunInChild(
                [&] {
                  Log::SetEcho(false);
                  LogCapture log;
                  auto sink = AnalyticsSink::ToFile(file, {});
                  sink->LogEvent("dropped");
                  return log.Contains("not a regular file") ? 0 : 1;
                },
                10),
            0);
}

}  // namespace
}  // namespace cr
