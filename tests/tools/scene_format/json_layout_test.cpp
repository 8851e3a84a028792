#include "tools/scene_format/json_layout.h"
#include "tools/scene_format/duplicate_keys.h"

#include <gtest/gtest.h>

namespace cr::tools {
namespace {

using Json = nlohmann::ordered_json;

struct LayoutCase {
  const char* name;
  const char* input;
  int width;
  const char* canonical;
};

class CanonicalLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(CanonicalLayout, IsWrittenAsADesignerWouldReadIt) {
  const auto& c = GetParam();
  const Json document = Json::parse(c.input);
  const std::string text = CanonicalJson(document, c.width);
  EXPECT_EQ(text, c.canonical);
  EXPECT_EQ(CanonicalJson(Json::parse(text), c.width), text) << "formatting twice changes the text";
  EXPECT_TRUE(SameAsLoaded(document, Json::parse(text)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanonicalLayout,
    testing::Values(
        // Float artefacts of a script shrink to the float a loader reads; -0 stays a negative zero.
        LayoutCase{"ShortFloats", R"({"p": [0.30000000000000004, 385.0, -0.0, 1e20]})", 80,
                   "{\"p\": [0.3, 385, -0.0, 1e+20]}\n"},
        // Key order is kept; an object too wide for the line puts one member per line.
        LayoutCase{"OneMemberPerLine", R"({"z": 1, "a": {"name": "Long enough to break", "tag": "T"}})", 56,
                   "{\n  \"z\": 1,\n  \"a\": {\"name\": \"Long enough to break\", \"tag\": \"T\"}\n}\n"},
        // Points fill each line up to the width.
        LayoutCase{"PackedPoints", R"({"points": [[0, 1], [2, 3, 0.5], [4, 5], [6, 7]]})", 32,
                   "{\n  \"points\": [\n    [0, 1], [2, 3, 0.5], [4, 5],\n    [6, 7]\n  ]\n}\n"},
        // Width is counted in characters, not UTF-8 bytes.
        LayoutCase{"CharactersNotBytes", R"({"Arabic": "المقدمة المقدمة"})", 30, "{\"Arabic\": \"المقدمة المقدمة\"}\n"},
        LayoutCase{"EmptyContainers", R"({"a": [], "b": {}})", 20, "{\"a\": [], \"b\": {}}\n"}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(SameAsLoaded, TellsADifferentFloatFromAShorterSpellingOfTheSameOne) {
  EXPECT_TRUE(SameAsLoaded(Json::parse("[0.30000000000000004, 2.0]"), Json::parse("[0.3, 2]")));
  EXPECT_FALSE(SameAsLoaded(Json::parse("[0.3]"), Json::parse("[0.31]")));
  EXPECT_FALSE(SameAsLoaded(Json::parse("[0.0]"), Json::parse("[-0.0]")));
  EXPECT_FALSE(SameAsLoaded(Json::parse(R"({"a": 1, "b": 2})"), Json::parse(R"({"b": 2, "a": 1})")));
}

TEST(FirstDuplicateKey, FindsAKeyGivenTwiceInOneObjectOnly) {
  EXPECT_EQ(FirstDuplicateKey(R"({"a": {"x": 1}, "b": {"x": 2, "y": 3, "x": 4}})"), "x");
  EXPECT_EQ(FirstDuplicateKey(R"({"a": {"x": 1}, "b": {"x": 2}})"), std::nullopt);
  EXPECT_THROW(FirstDuplicateKey(R"({"a": )"), nlohmann::json::exception);
}

}  // namespace
}  // namespace cr::tools
