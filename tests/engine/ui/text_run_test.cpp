/*
 * Splits lines of mixed Arabic and Latin text into runs and checks their order on screen, from
 * left to right. Within a run the text keeps its stored order.
 */
#include "engine/ui/text_run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace cr {

// Lets a failed comparison show each run as readable text with its direction.
std::ostream& operator<<(std::ostream& out, const TextRun& run) {
  return out << "{\"" << run.text << "\", " << (run.rightToLeft ? "rtl" : "ltr") << (run.arabic ? ", arabic" : "")
             << "}";
}

namespace {

TEST(TextRunTest, MixedLinesComeOutInVisualOrderWithNumbersLeftToRight) {
  const std::string mission = "مهمة";         // Arabic letters
  const std::string seconds = "ث";            // the seconds sign of the results screen
  const std::string twelve = "\u06F1\u06F2";  // extended Arabic-Indic 1, 2
  struct Case {
    const char* label;
    std::string line;
    std::vector<TextRun> expected;
  };
  // The first letter with a direction sets that of the line, and digits stay left to right. In the
  // case with Go the line runs right to left, so Go comes out first and the Arabic last; in the
  // Latin line, 3 follows the Arabic in storage but is drawn before it.
  const Case cases[] = {
      {"Latin alone", "Level 12", {{"Level 12", false, false}}},
      {"empty", "", {}},
      {"Arabic alone", mission, {{mission, true, true}}},
      {"seconds before ASCII digits", seconds + " 12.50", {{"12.50", false, false}, {seconds + " ", true, true}}},
      {"seconds before Arabic-Indic digits",
       seconds + " " + twelve + ".\u06F5\u06F0",
       {{twelve + ".\u06F5\u06F0", false, false}, {seconds + " ", true, true}}},
      {"digits first, then the title", twelve + " " + mission, {{" " + mission, true, true}, {twelve, false, false}}},
      {"Arabic with a Latin word and a number",
       mission + " 12 Go",
       {{"Go", false, false}, {" ", true, false}, {"12", false, false}, {mission + " ", true, true}}},
      {"Arabic inside a Latin line",
       "Level " + mission + " 3",
       {{"Level ", false, false}, {"3", false, false}, {mission + " ", true, true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextRun::VisualRuns(c.line), c.expected) << c.label;
}

}  // namespace
}  // namespace cr
