/*
 * Checks ConfigJson, which parses a whole document or returns nothing, and whose values answer
 * typed questions without failing. A value of the wrong type reads as 0, false or an empty string,
 * and a missing member or element as no value. Strings come back as written, with their escapes,
 * whereas member names are compared decoded. The scalar tables run each token through
 * AsRootAndMember to cover both places a value can stand.
 */
#include "engine/services/config_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cr {
namespace {

using Type = ConfigJson::Type;

// Prefixes the text so that a failure with an empty or blank document still prints something
// recognisable.
std::string Describe(std::string_view text) { return "document: " + std::string(text); }

// The whole text is checked before any value is handed out, so an error behind the wanted members
// still rejects the document. 18446744073709551616 is 2^64, one more than an unsigned 64-bit
// integer holds, and it is refused rather than rounded.
TEST(ConfigJson, TextThatIsNotExactlyOneJsonValueReadsAsNull) {
  const char* const kDocuments[] = {
      "",
      " \n\t ",
      "{",
      "{\"a\":1} x",
      "{\"a\":1}{\"b\":2}",
      "[1,]",
      "{\"a\":1,}",
      "{'a':1}",
      "nul",
      "01",
      "\"unterminated",
      "\"\xFF\"",  // not UTF-8
      // Malformed only past the members a reader would look at.
      "{\"player_config\":{\"motd_url\":\"x\"},\"extra\":[1 2]}",
      "\xEF\xBB\xBF{}",  // a byte-order mark
      // Numbers beyond 64-bit integers or the range of a double.
      "18446744073709551616",
      "{\"n\": 1e400}",
  };
  for (const char* text : kDocuments) EXPECT_FALSE(ConfigJson::Parse(text).has_value()) << Describe(text);
}

// The top need not be an object, and white space around the value is allowed.
TEST(ConfigJson, AnyJsonValueIsAcceptedAtTheTop) {
  struct Row {
    const char* text;
    Type type;
  };
  const Row kRows[] = {
      {"{}", Type::Object},    {" [ ] ", Type::Array},  {"5", Type::Number},      {"-2.5e3", Type::Number},
      {"\"s\"", Type::String}, {"true", Type::Boolean}, {"false", Type::Boolean}, {"null", Type::Null},
  };
  for (const Row& row : kRows) {
    const auto value = ConfigJson::Parse(row.text);
    ASSERT_TRUE(value.has_value()) << Describe(row.text);
    EXPECT_EQ(value->GetType(), row.type) << Describe(row.text);
  }
}

TEST(ConfigJson, ReadsThePlayerConfiguration) {
  const auto document = ConfigJson::Parse(R"({
    "version": 2,
    "player_config": {
      "rating_request_enabled": true,
      "rating_request_launch_count": 5,
      "motd_url": "https:\/\/example.org\/motd?lang=x",
      "unused": [1, 2, 3]
    }
  })");
  ASSERT_TRUE(document.has_value());
  const auto config = document->Member("player_config");
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->GetType(), Type::Object);
  EXPECT_TRUE(config->Member("rating_request_enabled")->AsBool());
  EXPECT_EQ(config->Member("rating_request_launch_count")->AsInt(), 5);
  // The "\/" escapes are kept: AsRawString does not decode, so whoever uses the address has to.
  EXPECT_EQ(config->Member("motd_url")->AsRawString(), R"(https:\/\/example.org\/motd?lang=x)");
}

// Each token is read both as the whole document and as a member value: a reader may take different
// paths for the two.
std::vector<ConfigJson> AsRootAndMember(const std::string& token) {
  std::vector<ConfigJson> values;
  if (auto root = ConfigJson::Parse(token)) values.push_back(*root);
  // The space and the second member after the token check that the value ends where it should.
  if (auto document = ConfigJson::Parse("{\"v\": " + token + " , \"w\": 0}")) {
    if (auto member = document->Member("v")) values.push_back(*member);
  }
  // Without this a token that failed to parse would give an empty list, and the callers' loops
  // would pass without comparing anything.
  EXPECT_EQ(values.size(), 2u) << "token: " << token;
  return values;
}

// A whole number that fits a signed 64-bit integer is cut to its low 32 bits: 4294967301 is 2^32 +
// 5 and gives 5, and 2^63 − 1 has all those bits set and gives −1. Anything with a fraction or
// exponent gives 0, even 5.0, and so does 2^64 − 1, which is beyond the signed range.
TEST(ConfigJson, IntegersAreReadOnlyWhenWrittenWithoutAFraction) {
  struct Row {
    const char* token;
    std::int32_t expected;
  };
  const Row kRows[] = {
      {"5", 5},
      {"0", 0},
      {"-3", -3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -2147483647 - 1},  // low 32 bits, as a narrowing cast keeps
      {"4294967301", 5},
      {"9223372036854775807", -1},
      {"5.0", 0},
      {"5.5", 0},
      {"5e0", 0},
      {"-0.0", 0},
      {"18446744073709551615", 0},  // fits 64 bits unsigned only
      {"\"5\"", 0},
      {"true", 0},
      {"null", 0},
      {"[5]", 0},
  };
  for (const Row& row : kRows) {
    for (const ConfigJson& value : AsRootAndMember(row.token)) {
      EXPECT_EQ(value.AsInt(), row.expected) << "token: " << row.token;
    }
  }
}

// There is no conversion by truthiness: 1 and the string "true" both read as false.
TEST(ConfigJson, OnlyTheLiteralTrueReadsAsTrue) {
  struct Row {
    const char* token;
    bool expected;
  };
  const Row kRows[] = {
      {"true", true},  {"false", false}, {"\"true\"", false}, {"1", false},
      {"null", false}, {"{}", false},    {"[true]", false},
  };
  for (const Row& row : kRows) {
    for (const ConfigJson& value : AsRootAndMember(row.token)) {
      EXPECT_EQ(value.AsBool(), row.expected) << "token: " << row.token;
    }
  }
}

TEST(ConfigJson, StringsAreTheRawCharactersBetweenTheQuotes) {
  struct Row {
    const char* token;
    const char* expected;
  };
  const Row kRows[] = {
      {R"("plain")", "plain"},
      {R"("")", ""},
      {R"("http:\/\/host\/path")", R"(http:\/\/host\/path)"},
      {R"("say \"hi\"")", R"(say \"hi\")"},
      {R"("back\\slash")", R"(back\\slash)"},
      {R"("caf\u00e9 \n\t")", R"(caf\u00e9 \n\t)"},
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
      {R"("  padded  ")", "  padded  "},
      {"5", ""},
      {"true", ""},
      {"null", ""},
      {"[\"x\"]", ""},
  };
  for (const Row& row : kRows) {
    for (const ConfigJson& value : AsRootAndMember(row.token)) {
      EXPECT_EQ(value.AsRawString(), row.expected) << "token: " << row.token;
    }
  }
  // Space after the closing quote is not part of the token.
  EXPECT_EQ(ConfigJson::Parse("\"x\"  \n")->AsRawString(), "x");
}

// The first match is final at every level: the first "nested" has no "y", and the lookup does not
// go on to the second, which has one. Asking a list or a number for a member gives no value.
TEST(ConfigJson, MemberLookupTakesTheFirstExactMatch) {
  const auto document = ConfigJson::Parse(R"({
    "a": 1, "a": 2,
    "Case": 3,
    "nested": {"x": 1}, "nested": {"x": 2, "y": 3},
    "esc\u0061ped": 4,
    "list": [1, 2],
    "": 5
  })");
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(document->Member("a")->AsInt(), 1);
  EXPECT_EQ(document->Size(), 8u);  // duplicates are kept
  EXPECT_EQ(document->Member("Case")->AsInt(), 3);
  EXPECT_FALSE(document->Member("case").has_value());
  EXPECT_EQ(document->Member("nested")->Member("x")->AsInt(), 1);
  EXPECT_FALSE(document->Member("nested")->Member("y").has_value());
  EXPECT_EQ(document->Member("escaped")->AsInt(), 4);  // names compare decoded
  EXPECT_EQ(document->Member("")->AsInt(), 5);
  EXPECT_FALSE(document->Member("missing").has_value());
  EXPECT_FALSE(document->Member("list")->Member("0").has_value());  // not an object
  EXPECT_FALSE(document->Member("a")->Member("a").has_value());
}

// An index past the end gives no value, as does any index on an object, so a caller can probe
// without asking for the size first.
TEST(ConfigJson, ArraysKeepTheirElementsInOrder) {
  const auto document = ConfigJson::Parse(R"([1, [2, 3], {"k": "v"}, [], null])");
  ASSERT_TRUE(document.has_value());
  ASSERT_EQ(document->Size(), 5u);
  EXPECT_EQ(document->At(0)->AsInt(), 1);
  EXPECT_EQ(document->At(1)->Size(), 2u);
  EXPECT_EQ(document->At(1)->At(1)->AsInt(), 3);
  EXPECT_EQ(document->At(2)->Member("k")->AsRawString(), "v");
  EXPECT_EQ(document->At(3)->Size(), 0u);
  EXPECT_EQ(document->At(4)->GetType(), Type::Null);
  EXPECT_FALSE(document->At(5).has_value());
  EXPECT_FALSE(document->At(2)->At(0).has_value());  // an object has no elements by index
}

// The document is gone when the string is read, so a value has to own or share the text it refers
// to rather than point into its parent.
TEST(ConfigJson, ValuesOutliveTheirParent) {
  std::optional<ConfigJson> url;
  {
    const auto document = ConfigJson::Parse(R"({"player_config": {"motd_url": "http://x"}})");
    url = document->Member("player_config")->Member("motd_url");
  }
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->AsRawString(), "http://x");
}

// A parser that calls itself for each level could run out of stack on input like this, and so
// could a destructor. The bracket missing at the end of the last text shows that the depth is
// still counted exactly.
TEST(ConfigJson, NestingDepthIsNotLimited) {
  constexpr int kDepth = 100'000;  // far beyond the usual parsers' default limits
  const std::string text = std::string(kDepth, '[') + "7" + std::string(kDepth, ']');
  const auto document = ConfigJson::Parse(text);
  ASSERT_TRUE(document.has_value());
  ConfigJson value = *document;
  for (int level = 0; level < kDepth; ++level) {
    ASSERT_EQ(value.GetType(), Type::Array) << "level " << level;
    // Each step replaces the value with its own child, so the child must remain valid while its
    // parent is being overwritten.
    value = *value.At(0);
  }
  EXPECT_EQ(value.AsInt(), 7);

  const std::string objects = [&] {
    std::string nested;
    for (int level = 0; level < 5000; ++level) nested += "{\"k\":";
    return nested + "1" + std::string(5000, '}');
  }();
  EXPECT_TRUE(ConfigJson::Parse(objects).has_value());
  EXPECT_FALSE(ConfigJson::Parse(std::string(kDepth, '[') + std::string(kDepth - 1, ']')).has_value());
}

}  // namespace
}  // namespace cr
