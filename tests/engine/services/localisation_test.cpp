/*
 * Exercises the text table: loading and checking its JSON, looking texts up with fallbacks,
 * rereading it while listeners watch, and choosing languages from the environment. The fixture
 * writes a good table to a temporary file, and tests overwrite that file to see what a load or
 * Refresh makes of it. A bad table at construction leaves lookups answering with the key, while a
 * bad one at Refresh leaves the earlier table in use. The shared instance and the environment
 * variables belong to the whole process, so the tests set them explicitly before relying on them.
 */
#include "engine/services/localisation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "tests/engine/services/scoped_env.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

constexpr char kArabicPlay[] = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8";

// A raw string keeps backslashes as they are, so the escaped Arabic bytes cannot be written inside
// it. They are joined in from an ordinary literal between two raw pieces.
const std::string kTable = std::string(R"({
  "languages": ["English", "Arabic", "French"],
  "entries": {
    "play": {"English": "Play", "Arabic": ")") +
                           kArabicPlay + R"(", "French": "Jouer"},
    "quit": {"English": "Quit", "Arabic": ""},
    "credits": {"English": "Credits"},
    "french_only": {"French": "Seulement"},
    "empty": {}
  }
})";

class LocalisationTest : public testing::Test {
 protected:
  LocalisationTest() { WriteFile(file, kTable); }

  // Declaration order matters: `file` is built from `folder`, and both must exist before the
  // constructor body writes the table.
  TempFolder folder;
  std::filesystem::path file = folder / "localisation.json";
};

TEST_F(LocalisationTest, MissingTextsFallBackToEnglishThenToTheKey) {
  struct Row {
    const char* language;
    const char* key;
    std::string expected;
  };
  // The steps are the chosen language, then English, then the key itself. Arabic "credits" has no
  // Arabic text and gives the English "Credits"; Arabic "french_only" has neither and gives its
  // key, as the French text is no fallback for others.
  const Row kRows[] = {
      {"Arabic", "play", kArabicPlay},
      {"Arabic", "quit", "Quit"},  // empty counts as missing
      {"Arabic", "credits", "Credits"},
      {"Arabic", "french_only", "french_only"},
      {"Arabic", "empty", "empty"},
      {"Arabic", "not_in_table", "not_in_table"},
      {"French", "play", "Jouer"},
      {"French", "french_only", "Seulement"},
      {"English", "french_only", "french_only"},
      {"German", "play", "Play"},  // a language the table does not list
  };
  Localisation localisation(file);
  // English is the language when the constructor is given none.
  EXPECT_EQ(localisation.CurrentLanguage(), "English");
  EXPECT_EQ(localisation.Languages(), (std::vector<std::string>{"English", "Arabic", "French"}));
  for (const Row& row : kRows) {
    localisation.SetLanguage(row.language);
    // SetLanguage keeps a name the table does not list, such as "German"; it is the lookup that
    // falls back.
    EXPECT_EQ(localisation.CurrentLanguage(), row.language);
    EXPECT_EQ(localisation.Get(row.key), row.expected) << row.language << " / " << row.key;
  }
}

TEST_F(LocalisationTest, MalformedTablesAreReportedAndLeaveTheTableEmpty) {
  struct Row {
    const char* content;
    const char* complaint;
  };
  // Each row breaks one rule, roughly in the order of the table's structure. The first text is 39
  // characters long and ends with an object still open, so the error is placed at column 40, just
  // past the end.
  const Row kRows[] = {
      {"{\"languages\": [\"English\"], \"entries\": {", "1:40: syntax error"},
      {"[]", "the top level is not an object"},
      {"{\"entries\": {}}", "\"languages\" is not a list"},
      {"{\"languages\": [\"English\", 3], \"entries\": {}}", "something other than a language name"},
      {"{\"languages\": [\"English\"]}", "\"entries\" is not an object"},
      {"{\"languages\": [\"English\"], \"entries\": {\"play\": \"Play\"}}", "entry \"play\" is not an object"},
      {"{\"languages\": [\"English\"], \"entries\": {\"play\": {\"English\": 1}}}",
       "entry \"play\": the \"English\" text is not a string"},
      {"{\"languages\": [\"English\"], \"entries\": {\"play\": {\"Arabc\": \"x\"}}}",
       "entry \"play\" has a text for \"Arabc\", which \"languages\" does not list"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.content);
    WriteFile(file, row.content);
    LogCapture log;
    Localisation localisation(file);
    // One bad table gives exactly one line, which begins with the file's path so that the reader
    // knows what to mend.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with(file.string() + ": ")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(row.complaint)) << log.Lines()[0].text;
    // The whole table is dropped on an error, not just the entry at fault, so the lookup returns
    // the key.
    EXPECT_EQ(localisation.Get("play"), "play");
  }
  LogCapture log;
  Localisation missing(folder / "absent.json");
  EXPECT_TRUE(log.Contains("absent.json: cannot be read"));
  // A number beyond a double's range ended the game at start-up.
  Localisation overflow(CR_SOURCE_DIR "/tests/data/localisation/huge_number.json");
  EXPECT_TRUE(log.Contains("huge_number.json: 2:"));
  EXPECT_TRUE(log.Contains("number overflow parsing '1e400'"));
  EXPECT_EQ(overflow.Get("play"), "play");
}

TEST_F(LocalisationTest, RefreshRereadsTheFileAndTellsTheListeners) {
  Localisation localisation(file, "French");
  int first = 0;
  int second = 0;
  localisation.AddRefreshListener([&] { ++first; });
  const auto secondId = localisation.AddRefreshListener([&] { ++second; });

  WriteFile(file, R"({"languages": ["English", "French"], "entries": {"play": {"French": "Jouons"}}})");
  EXPECT_EQ(localisation.Get("play"), "Jouer");  // nothing changes before the refresh
  EXPECT_TRUE(localisation.Refresh());
  EXPECT_EQ(localisation.Get("play"), "Jouons");
  // The new file has no "quit". Its old text "Quit" is gone, which shows that Refresh replaces the
  // table instead of merging into it.
  EXPECT_EQ(localisation.Get("quit"), "quit");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // From here on `second` must stay at 1, while `first` goes on counting.
  localisation.RemoveRefreshListener(secondId);
  WriteFile(file, "not json");
  {
    LogCapture log;
    EXPECT_FALSE(localisation.Refresh());
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_EQ(localisation.Get("play"), "Jouons");  // the table in use stays
  // A failed Refresh changes no text, so the listeners are not told.
  EXPECT_EQ(first, 1);

  localisation.SetLanguage("French");  // unchanged: no notice
  EXPECT_EQ(first, 1);
  // A real change of language reaches the same listeners as a Refresh, since shown texts have to
  // be fetched again in both cases.
  localisation.SetLanguage("English");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(LocalisationTest, ListenersMayRemoveListenersWhileBeingTold) {
  Localisation localisation(file);
  std::vector<int> calls;
  // The ids are declared before the listeners because the first listener captures them by
  // reference: it needs values that AddRefreshListener returns only after the lambda has been
  // made.
  Localisation::ListenerId laterId = 0;
  Localisation::ListenerId selfId = 0;
  selfId = localisation.AddRefreshListener([&] {
    calls.push_back(1);
    localisation.RemoveRefreshListener(selfId);
    localisation.RemoveRefreshListener(laterId);
  });
  laterId = localisation.AddRefreshListener([&] { calls.push_back(2); });
  localisation.AddRefreshListener([&] { calls.push_back(3); });
  localisation.Refresh();
  localisation.Refresh();
  // In the first round listener 1 removes itself and listener 2, so 2 must not run although it was
  // registered when the round began, and 3 must not be skipped. The second round finds only 3,
  // giving 1, 3, 3.
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(LocalisationSystemLanguage, ComesFromTheFirstLocaleVariableSet) {
  struct Row {
    std::optional<std::string> all;
    std::optional<std::string> messages;
    std::optional<std::string> lang;
    const char* expected;
  };
  // The variables count in the order LC_ALL, LC_MESSAGES, LANG. The language code is what stands
  // before the territory, encoding or modifier, in either case, so "AR_sa" gives Arabic. For "zh"
  // the territory matters as well: TW gives the traditional script, CN the simplified one, and a
  // bare "zh" neither.
  const Row kRows[] = {
      {std::nullopt, std::nullopt, "ar_EG.UTF-8", "Arabic"},
      {std::nullopt, std::nullopt, "ar", "Arabic"},
      {std::nullopt, std::nullopt, "AR_sa", "Arabic"},
      {std::nullopt, std::nullopt, "en_GB.UTF-8", "English"},
      {std::nullopt, std::nullopt, "fr_FR", "French"},
      {std::nullopt, std::nullopt, "de_DE.UTF-8@euro", "German"},
      {std::nullopt, std::nullopt, "es_MX", "Spanish"},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", "Japanese"},
      {std::nullopt, std::nullopt, "nb_NO.UTF-8", "Norwegian"},
      {std::nullopt, std::nullopt, "sr_RS@latin", "SerboCroatian"},
      {std::nullopt, std::nullopt, "zh_TW.UTF-8", "ChineseTraditional"},
      {std::nullopt, std::nullopt, "zh_CN", "ChineseSimplified"},
      {std::nullopt, std::nullopt, "zh", "Chinese"},
      {std::nullopt, std::nullopt, "arn_CL", "Unknown"},  // Mapudungun, not Arabic
      {std::nullopt, std::nullopt, "sw_KE", "Unknown"},
      {std::nullopt, std::nullopt, "C", "Unknown"},
      {std::nullopt, std::nullopt, "C.UTF-8", "Unknown"},
      {std::nullopt, std::nullopt, std::nullopt, "Unknown"},
      {std::nullopt, "fr_FR", "ar_EG", "French"},
      {"de_DE", "fr_FR", "ar_EG", "German"},
      {"", "", "es_ES", "Spanish"},  // empty counts as unset
  };
  for (const Row& row : kRows) {
    // All three are controlled in every row, so that a locale set on the machine cannot decide the
    // result.
    ScopedEnv all("LC_ALL", row.all);
    ScopedEnv messages("LC_MESSAGES", row.messages);
    ScopedEnv lang("LANG", row.lang);
    EXPECT_EQ(Localisation::SystemLanguage(), row.expected)
        << row.all.value_or("-") << " " << row.messages.value_or("-") << " " << row.lang.value_or("-");
  }
}

TEST(LocalisationSystemLanguage, LanguageListsComeBeforeTheLocale) {
  struct Row {
    std::optional<std::string> language;
    std::optional<std::string> all;
    std::optional<std::string> lang;
    std::vector<std::string> expected;
  };
  // The entries of LANGUAGE come first in their own order, then the language of the locale, each
  // language once. With "de:de_AT:fr" and LANG "de_DE", German is taken from the first entry,
  // skipped at the second, followed by French, and skipped again for the locale.
  const Row kRows[] = {
      {"fr_CA:de:en", std::nullopt, "es_ES.UTF-8", {"French", "German", "English", "Spanish"}},
      {"tlh:pt_BR", std::nullopt, "C.UTF-8", {"Portuguese"}},  // unknown entries and "C" drop out
      {"::de::", "ar_EG", "fr_FR", {"German", "Arabic"}},        // empty entries; LC_ALL over LANG
      {"de:de_AT:fr", std::nullopt, "de_DE", {"German", "French"}},
      {"", std::nullopt, "es_ES", {"Spanish"}},
      {std::nullopt, std::nullopt, std::nullopt, {}},
  };
  for (const Row& row : kRows) {
    ScopedEnv language("LANGUAGE", row.language);
    ScopedEnv all("LC_ALL", row.all);
    // Kept unset because it would otherwise be read ahead of LANG.
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    ScopedEnv lang("LANG", row.lang);
    EXPECT_EQ(Localisation::PreferredLanguages(), row.expected) << row.language.value_or("-");
  }
}

TEST(LocalisationLanguages, AreFoundWithoutRegardToCase) {
  TempFolder folder;
  const auto file = folder / "strings.json";
  WriteFile(file, R"({"languages": ["English", "Arabic"], "entries": {}})");
  const Localisation table(file);
  // The answer is the table's own spelling, not the caller's, so it can be passed on to
  // SetLanguage.
  EXPECT_EQ(table.FindLanguage("arabic"), "Arabic");
  EXPECT_EQ(table.FindLanguage("ENGLISH"), "English");
  EXPECT_EQ(table.FindLanguage("Arabic"), "Arabic");
  EXPECT_EQ(table.FindLanguage("Klingon"), std::nullopt);
  EXPECT_EQ(table.FindLanguage(""), std::nullopt);
}

TEST(LocalisationShared, IsAnEmptyEnglishTableUntilReplaced) {
  // Other tests in the same process may have replaced the shared table, so this one resets it
  // first and again at the end.
  Localisation::SetCurrent(nullptr);
  EXPECT_EQ(Localisation::Current().CurrentLanguage(), "English");
  EXPECT_EQ(Localisation::Current().Get("play"), "play");
  Localisation::SetCurrent(std::make_unique<Localisation>(std::filesystem::path(), "Arabic"));
  EXPECT_EQ(Localisation::Current().CurrentLanguage(), "Arabic");
  Localisation::SetCurrent(nullptr);
  EXPECT_EQ(Localisation::Current().CurrentLanguage(), "English");
}

TEST(ToArabicDigits, ReplacesAsciiDigitsOnly) {
  struct Row {
    std::string_view text;
    std::string_view expected;
  };
  // An ASCII digit becomes two bytes, the second being B0 plus the digit: "12" turns into DB B1 DB
  // B2. The last row holds a zero byte, so its lengths are given: 3 bytes in, 4 out. Its literal
  // is split because "\07" would be read as a single octal escape.
  const Row kRows[] = {
      {"", ""},
      {"0123456789", "\xDB\xB0\xDB\xB1\xDB\xB2\xDB\xB3\xDB\xB4\xDB\xB5\xDB\xB6\xDB\xB7\xDB\xB8\xDB\xB9"},
      {"Level 12: 3/3", "Level \xDB\xB1\xDB\xB2: \xDB\xB3/\xDB\xB3"},
      {"1:05.30", "\xDB\xB1:\xDB\xB0\xDB\xB5.\xDB\xB3\xDB\xB0"},
      {"no digits", "no digits"},
      // Existing Arabic text and Arabic-Indic digits (U+0661) pass through untouched.
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD9\xA1", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD9\xA1"},
      {std::string_view("a\0"
                        "7",
                        3),
       std::string_view("a\0\xDB\xB7", 4)},
  };
  for (const Row& row : kRows) EXPECT_EQ(ToArabicDigits(row.text), row.expected) << row.text;
}

}  // namespace
}  // namespace cr
