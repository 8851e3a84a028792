/*
 * Checks animation clips from the inside out: evaluating one curve, parsing JSON text, then
 * loading named assets from a folder. The first two stages need no runtime, so they are plain
 * tests; only loading uses the fixture. Parsing reports bad input by throwing AnimationClipError,
 * while loading returns null and logs the reason, so the tests look for messages in different
 * places.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "anim_fixture.h"
#include "engine/anim/animation_clip.h"

namespace cr::testing {
namespace {

using AnimationClipTest = AnimTest;

TEST(AnimationCurveTest, InterpolatesBetweenKeysAndHoldsOutside) {
  // The two keys at 1.5 make a jump from 4 to 10. Time 1.0 is halfway from 2 to 4, giving 3; time
  // 2.0 is halfway from 10 to 0, giving 5, while the stepped reading stays at 10.
  const AnimationCurve curve{"", "localPosition.x", {{0.5f, 2}, {1.5f, 4}, {1.5f, 10}, {2.5f, 0}}};
  struct Case {
    float time;
    float linear;
    float stepped;
  };
  const Case cases[] = {
      {0.0f, 2, 2},    // before the first key
      {0.5f, 2, 2},    // on a key
      {1.0f, 3, 2},    // between keys
      {1.5f, 10, 10},  // two keys at one time: the later one wins from then on
      {2.0f, 5, 10},   // after the jump: linear again, the step holds
      {9.0f, 0, 0},    // after the last key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time, false), c.linear);
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time, true), c.stepped);
  }
}

TEST(AnimationClipParseTest, ReadsCurvesAndSortsEvents) {
  // The events are deliberately out of order, at 1.2, 0.1 and 0.5, so the indices checked below
  // hold only if parsing sorts them by time.
  const char* json = R"({"loop": true,
      "curves": [{"path": "Arm", "property": "active", "keys": [[0, false], [0.5, true]]},
                 {"property": "localScale.x", "keys": [[0.2, 1], [1.5, 2]]}],
      "events": [{"time": 1.2, "method": "Late"}, {"time": 0.1, "method": "Early", "argument": 3},
                 {"time": 0.5, "method": "Named", "argument": "hi"}]})";
  const auto clip = AnimationClip::Parse(json, "Wave");
  EXPECT_EQ(clip->name, "Wave");
  EXPECT_TRUE(clip->loop);
  // The last key is at 1.5 and the last event at 1.2, so the key decides.
  EXPECT_FLOAT_EQ(clip->length, 1.5f) << "without a length: the last key or event";
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_EQ(clip->curves[0].path, "Arm");
  // Curve values are floats, so the key written as true is read back as 1.
  EXPECT_FLOAT_EQ(clip->curves[0].keys[1].value, 1.0f);
  ASSERT_EQ(clip->events.size(), 3u);
  EXPECT_EQ(clip->events[0].method, "Early");
  // any_cast throws when the stored type differs, so this also proves that a JSON 3 arrives as an
  // int, and the next line that text arrives as a std::string.
  EXPECT_EQ(std::any_cast<int>(clip->events[0].argument), 3);
  EXPECT_EQ(std::any_cast<std::string>(clip->events[1].argument), "hi");
  // After sorting, index 2 is "Late", which was written without an argument and so holds an empty
  // one.
  EXPECT_FALSE(clip->events[2].argument.has_value());

  // A stated length is enough by itself: this clip has no curves or events and still lasts 4.
  EXPECT_FLOAT_EQ(AnimationClip::Parse(R"({"length": 4})", "Wait")->length, 4.0f);
}

TEST(AnimationClipParseTest, RejectsMalformedClipsNamingTheEntry) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"{", "Bad:1:2: syntax error"},
      {R"({"lenght": 1})", "unknown key 'lenght'"},
      {R"({"curves": [{"property": "localPosition.w", "keys": []}]})", "curves[0]"},
      {R"({"curves": [{"property": "spin", "keys": [[0, 1]]}]})", "unknown property 'spin'"},
      {R"({"curves": [{"property": "localScale.x", "keys": [[1, 1], [0.5, 2]]}]})", "ascending"},
      {R"({"curves": [{"property": "localScale.x", "keys": [[0, "big"]]}]})", "expected a number"},
      {R"({"length": 1, "events": [{"time": 2, "method": "Late"}]})", "after the clip's end"},
      {R"({"events": [{"time": 0, "method": "Take", "argument": [1]}]})", "events[0]"},
      {R"({"events": [{"time": 0}]})", "needs a \"method\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      AnimationClip::Parse(c.json, "Bad");
      // Reached only if Parse did not throw. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const AnimationClipError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(AnimationClipParseTest, ANumberBeyondADoubleNamesTheClipAndLine) {
  std::ifstream in(CR_SOURCE_DIR "/tests/data/anim/huge_number.json");
  // An unreadable file would leave this text empty, and the checks below would then fail rather
  // than pass unnoticed.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    AnimationClip::Parse(text, "Huge");
    ADD_FAILURE() << "accepted";
  } catch (const AnimationClipError& error) {
    EXPECT_NE(std::string(error.what()).find("Huge:2:"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("number overflow"), std::string::npos) << error.what();
  }
}

TEST_F(AnimationClipTest, LoadsAssetsByNameAndSharesThem) {
  WriteClip("Door", R"({"length": 2})");
  // The number 1 is not accepted in place of true, so this file exists but cannot be parsed.
  WriteClip("Broken", R"({"loop": 1})");
  const auto door = AnimationClip::Load("Door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->name, "Door");
  // Compares pointers, not contents: the second load must hand back the same clip object.
  EXPECT_EQ(AnimationClip::Load("Door"), door);

  LogCapture log;
  EXPECT_EQ(AnimationClip::Load("Missing"), nullptr);
  EXPECT_TRUE(log.Contains("'Missing' not found"));
  EXPECT_EQ(AnimationClip::Load("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Broken: loop: must be true or false"));
  // Names from scene data stay inside the assets folder, and only regular files are read.
  EXPECT_EQ(AnimationClip::Load("../anim/Door"), nullptr);
  // From the anim folder this path leads back to the Door clip written above, so the refusal comes
  // from the form of the name and not from a missing file.
  EXPECT_TRUE(log.Contains("'../anim/Door': not a name inside the assets folder"));
  ASSERT_EQ(mkfifo((assets / "anim" / "Fifo.json").c_str(), 0600), 0);  // opening it would wait for a writer
  EXPECT_EQ(AnimationClip::Load("Fifo"), nullptr);
}

}  // namespace
}  // namespace cr::testing
