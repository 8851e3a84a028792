/*
 * Checks the results screen that follows a run. OpenResults puts a level, an end reason, a cookie
 * count and a time into the shared data and opens the screen over that level; the first frame
 * afterwards reads the result, stores progress and best time, sets up buttons and labels and sends
 * one event. The cookies are then counted up over later frames. Most tests run a table of cases
 * through this path, and since preferences outlast a case, the tables set what they depend on.
 * Completing level 11, the last one, hides the screen and leads to the outro.
 */
#include "game/flow/level_end_view_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/common/shared_data.h"
#include "game/flow/cookie_row.h"
#include "game/flow/level_end_times.h"
#include "game/level/best_times.h"
#include "game/level/race_time.h"
#include "results_fixture.h"

namespace cr::testing {
namespace {

/// What a level's progress reads as when nothing is stored for it (there is no level 12).
constexpr int kNoEntry = -99;

std::string LevelKey(int level) { return "lvl" + std::to_string(level); }
// Tells three things apart: kNoEntry for nothing stored, -1 for a locked level, and 0 or more for
// an open level with its best cookie count.
int Progress(int level) { return Preferences::Current().GetInt(LevelKey(level), kNoEntry); }

class LevelEndTest : public ResultsTest {
 protected:
  void SetUp() override { Boot(); }

  // Looked up on each call, because every OpenResults brings a new screen and a reference to the
  // earlier one must not be kept.
  LevelEndViewController& Screen() { return *runtime->FindObjectOfType<LevelEndViewController>(); }
  std::string Selected() {
    GameObject* selected = EventSystem::current()->currentSelectedGameObject();
    // An empty name stands for no selection, so a comparison fails with a readable message instead
    // of following a null pointer.
    return selected ? selected->name : "";
  }
  // The frame after the release lets the input settle, so the next Press of the same key counts as
  // a new one.
  void Press(KeyCode key) {
    input.KeyDown(key);
    Frames(1);
    input.KeyUp(key);
    Frames(1);
  }
  bool Loaded(const std::string& scene) const { return std::count(sceneLog.begin(), sceneLog.end(), scene) > 0; }
};

TEST_F(LevelEndTest, ACompletionKeepsTheBestCountAndUnlocksTheNextLevel) {
  // `best` and `next` are stored before the run, the After values are expected once it is over.
  // Take level 4 with best 3, level 5 locked at -1 and a completion with 1 cookie: 3 stays because
  // 1 is lower, level 5 goes from -1 to 0, and that unlock alone is reason enough to save.
  struct Row {
    const char* what;
    int level, best, next;
    const char* reason;
    int cookies, bestAfter, nextAfter;
    bool saved;
  };
  const Row rows[] = {
      {"first completion of level 0", 0, 0, -1, "gameOver", 3, 3, 0, true},
      {"fewer cookies than the best", 4, 2, 0, "gameOver", 1, 2, 0, false},
      {"as many cookies as the best", 4, 2, 0, "gameOver", 2, 2, 0, false},
      {"more cookies, next level already open", 4, 1, 0, "gameOver", 3, 3, 0, true},
      {"next level still locked, fewer cookies", 4, 3, -1, "gameOver", 1, 3, 0, true},
      {"an unknown reason counts as a completion", 4, 0, -1, "timeUp", 2, 2, 0, true},
      {"lost", 4, 1, -1, "heroDropped", 3, 1, -1, false},
      {"quit", 4, 1, -1, "quit", 3, 1, -1, false},
      {"lost on the last level", 11, 1, kNoEntry, "heroDropped", 3, 1, kNoEntry, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Preferences::Current().SetInt(LevelKey(row.level), row.best);
    // The last level has no next one, so nothing is written for level 12 and the check below can
    // show that the run adds no entry either.
    if (row.next != kNoEntry) Preferences::Current().SetInt(LevelKey(row.level + 1), row.next);
    OpenResults(row.level, row.reason, row.cookies, 30);
    // A save writes the whole record, so a flag planted after the load shows whether one happened.
    Preferences::Current().SetInt("gcflag", 7);
    // Progress is stored in this frame and not during the load, which is why a flag set between
    // the two can show a save: 0 means the record was written, 7 that it was left alone.
    Frames(1);
    EXPECT_EQ(Progress(row.level), row.bestAfter);
    EXPECT_EQ(Progress(row.level + 1), row.nextAfter);
    EXPECT_EQ(Preferences::Current().GetInt("gcflag"), row.saved ? 0 : 7);
  }
}

TEST_F(LevelEndTest, TheButtonsAndTitleFollowTheOutcome) {
  // Next shows after a completion only. After a loss retry moves into its place and is selected,
  // unless there is no next level, as on level 11. After a quit retry stays where it is and the
  // missions button is selected.
  struct Row {
    int level;
    const char* reason;
    bool nextShown, retryTakesNextsPlace;
    const char* selected;
    const char* title;
  };
  const Row rows[] = {
      // After a completion the scene's own default selection stands.
      {4, "gameOver", true, false, "NextButton", "Mission complete!"},
      {10, "gameOver", true, false, "NextButton", "Mission complete!"},
      {4, "heroDropped", false, true, "RetryButton", "Mission failed"},
      {0, "heroDropped", false, true, "RetryButton", "Mission failed"},
      {4, "quit", false, false, "MissionsButton", "Mission aborted"},
      {11, "heroDropped", false, false, "MissionsButton", "Mission failed"},
      {11, "quit", false, false, "MissionsButton", "Mission aborted"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.level) + " " + row.reason);
    OpenResults(row.level, row.reason, 1, 30);
    Frames(1);
    LevelEndViewController& screen = Screen();
    EXPECT_TRUE(screen.overlayCanvas->gameObject().activeInHierarchy());
    EXPECT_TRUE(screen.missionsButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(screen.retryButton->gameObject().activeInHierarchy());
    EXPECT_EQ(screen.nextMissionButton->gameObject().activeInHierarchy(), row.nextShown);
    // The rectangle of the next button can be read while it is hidden; equal centres mean that
    // retry sits exactly where next was laid out.
    const Vec2 retry = RectLayout::LocalRect(screen.retryButton->gameObject())->center();
    const Vec2 next = RectLayout::LocalRect(screen.nextMissionButton->gameObject())->center();
    EXPECT_EQ(retry == next, row.retryTakesNextsPlace);
    EXPECT_EQ(Selected(), row.selected);
    EXPECT_EQ(screen.levelNameLabel->text, row.title);
  }
}

TEST_F(LevelEndTest, TheScreenComesUpWithTheJingleOfItsOutcome) {
  struct Row {
    const char* reason;
    bool won;
  };
  for (const Row row : {Row{"gameOver", true}, Row{"heroDropped", false}, Row{"quit", false}}) {
    SCOPED_TRACE(row.reason);
    OpenResults(4, row.reason, 1, 30);
    Frames(1);
    LevelEndViewController& screen = Screen();
    // Exactly one of the two jingles plays. Quitting counts as not won, so it gets the loss
    // jingle.
    EXPECT_EQ(screen.winJingle->isPlaying(), row.won);
    EXPECT_EQ(screen.lossJingle->isPlaying(), !row.won);
  }
}

TEST_F(LevelEndTest, TheScreenNamesTheLevelAndWhyARunWasLost) {
  // The level on the label is one higher than its id, so id 4 reads as 5. A completed run leaves
  // the reason empty.
  struct Row {
    const char* reason;
    const char* language;
    const char* level;
    const char* why;
  };
  const Row rows[] = {{"gameOver", "English", "Level 5", ""},
                      {"heroDropped", "English", "Level 5", "The hero fell out!"},
                      {"heroDropped", "German", "Level 5", "Der Held ist herausgefallen!"},
                      {"heroDropped", "Arabic", "المرحلة ۵", "سقط البطل من المركبة!"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.reason) + " " + row.language);
    // Set before the screen opens, so its labels are filled in the right language from the start.
    Localisation::Current().SetLanguage(row.language);
    OpenResults(4, row.reason, 0, 12);
    Frames(1);
    EXPECT_EQ(Screen().levelLabel->text, row.level);
    EXPECT_EQ(Screen().reasonLabel->text, row.why);
  }
}

TEST_F(LevelEndTest, TheCookiesAreCountedOntoTheScreenOneByOne) {
  OpenResults(2, "gameOver", 3, 30);
  Frames(1);
  LevelEndViewController& screen = Screen();
  // The first frame shows zero although three cookies were collected; the count starts from there.
  EXPECT_EQ(screen.collectedItemsLabel->text, "x0");
  std::vector<int> ticks;  // the frame each cookie came in at
  for (int frame = 1; frame <= 120; ++frame) {
    // Comparing the count before and after a single frame finds the frame in which a cookie came
    // in. At 60 frames a second 0.35 s is 21 frames, and rounding may shift a tick by one.
    const int before = screen.shownCookies();
    Frames(1);
    if (screen.shownCookies() == before) continue;
    ticks.push_back(frame);
    EXPECT_EQ(screen.collectedItemsLabel->text, "x" + std::to_string(screen.shownCookies()));
    EXPECT_TRUE(screen.countSound->isPlaying()) << "a tick for each";
  }
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[1] - ticks[0], 21, 1) << "0.35 s apart";
  EXPECT_NEAR(ticks[2] - ticks[1], 21, 1);
}

TEST_F(LevelEndTest, CookiesNotCollectedShowTheEmptyArt) {
  for (int cookies = 0; cookies <= 3; ++cookies) {
    SCOPED_TRACE(cookies);
    OpenResults(2, "gameOver", cookies, 30);
    Frames(90);  // counted onto the screen
    const CookieRow& row = *Screen().cookieRow;
    ASSERT_EQ(row.cookieImages.size(), 3u);
    // With 2 cookies, images 0 and 1 are full and image 2 is empty.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(row.cookieImages[static_cast<std::size_t>(i)]->sprite,
                i < cookies ? "hud/cookie_full.svg" : "hud/cookie_empty.svg")
          << i;
  }
}

TEST_F(LevelEndTest, EachOutcomeSendsItsEvent) {
  struct Row {
    int level;
    const char* reason;
    int cookies;
    float time;
    const char* event;
    const char* lossReason;  // null: none sent
    double written;          // a float with its own shortest digits: 7.1, not 7.099999904632568
  };
  const Row rows[] = {
      {0, "gameOver", 3, 12.5f, "game_mission_complete_0", nullptr, 12.5},
      {4, "heroDropped", 1, 33.75f, "game_mission_lost_4", "heroDropped", 33.75},
      {7, "quit", 0, 7.1f, "game_mission_quit_7", "quit", 7.1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    // Taken before the screen opens, so the check for one more event also covers the load itself.
    const std::size_t before = Events().size();
    OpenResults(row.level, row.reason, row.cookies, row.time);
    Frames(1);
    // The whole object is compared, so a completion that sent a loss_reason, or any extra
    // parameter, would fail. The duration must match as a double, which a plainly widened 7.1f
    // would not.
    nlohmann::json params = {{"collectible_count", row.cookies}, {"mission_duration", row.written}};
    if (row.lossReason) params["loss_reason"] = row.lossReason;
    const std::vector<Event> events = Events();
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().name, row.event);
    EXPECT_EQ(events.back().params, params);
  }
}

TEST_F(LevelEndTest, TheResultIsReadOnceAndTheSharedDataCleared) {
  OpenResults(7, "gameOver", 2, 45.5f);
  Frames(60);
  LevelEndViewController& screen = Screen();
  // The screen keeps its own copy of the result, so these fields still hold after the shared data
  // has been emptied.
  EXPECT_EQ(screen.endReason, "gameOver");
  EXPECT_EQ(screen.currentLevelId, 7);
  EXPECT_EQ(screen.collectibleCount, 2);
  EXPECT_EQ(screen.time, 45.5f);
  EXPECT_EQ(screen.levelTimeLabel->text, "45.50 s");
  EXPECT_EQ(screen.collectedItemsLabel->text, "x2");

  SharedData& shared = *GameObject::FindWithTag("SharedData")->GetComponent<SharedData>();
  // All four keys have to be gone, since one left behind would make the next level's add of the
  // same key throw.
  EXPECT_THROW(shared.GetString("endReason"), std::out_of_range);
  EXPECT_THROW(shared.GetInt("cookies"), std::out_of_range);
  EXPECT_THROW(shared.GetFloat("time"), std::out_of_range);
  EXPECT_THROW(shared.GetString("level"), std::out_of_range);
  // The next level's end can hand over again.
  shared.addFloatData("time", 1);
}

TEST_F(LevelEndTest, LabelsFollowTheLanguage) {
  // The time has two decimals and is rounded, not cut: 9.999 reads as 10.00. The case with 10
  // cookies checks that each digit of a longer count is converted.
  struct Row {
    const char* language;
    float time;
    int cookies;
    const char* timeText;
    const char* cookieText;
    const char* title;
  };
  const Row rows[] = {
      {"English", 12.5f, 3, "12.50 s", "x3", "Mission complete!"},
      {"English", 0, 0, "0.00 s", "x0", "Mission complete!"},
      {"French", 9.999f, 3, "10.00 s", "x3", "Mission accomplie !"},
      // The number first, then the seconds sign; digits become U+06F0..U+06F9, the separator stays;
      // the count takes the multiplication sign.
      {"Arabic", 12.5f, 3, "۱۲.۵۰ ث", "×۳", "اكتملت المهمة!"},
      {"Arabic", 107.25f, 10, "۱۰۷.۲۵ ث", "×۱۰", "اكتملت المهمة!"},
      {"Arabic", 3, 0, "۳.۰۰ ث", "×۰", "اكتملت المهمة!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.language) + " " + row.timeText);
    Localisation::Current().SetLanguage(row.language);
    OpenResults(3, "gameOver", row.cookies, row.time);
    // Long enough for the largest count: ten cookies have nine gaps of 21 frames, 189 in all,
    // which leaves 51 of the 240 for the start.
    Frames(240);
    LevelEndViewController& screen = Screen();
    EXPECT_EQ(screen.levelTimeLabel->text, row.timeText);
    EXPECT_EQ(screen.collectedItemsLabel->text, row.cookieText);
    EXPECT_EQ(screen.levelNameLabel->text, row.title);
  }
}

TEST_F(LevelEndTest, AFinishedRunShowsItsMedalAndWhetherItIsANewBest) {
  // The stand-in levels' medal times: gold 40 s, silver 50 s, bronze 60 s.
  const struct {
    const char* what;
    int storedBest;  // 0: none
    const char* reason;
    float time;
    bool newBest;
    // Best times are whole sixtieths of a second: 39.5 s is 2370 and 45 s is 2700. A run of 55 s
    // is 3300, slower than a stored 2700, so it changes nothing.
    int bestAfter;
    const char* medal;
  } rows[] = {
      {"a first finish", 0, "gameOver", 39.5f, true, 2370, "hud/medal_gold.svg"},
      {"a better run", 3000, "gameOver", 45, true, 2700, "hud/medal_silver.svg"},
      {"a slower run", 2700, "gameOver", 55, false, 2700, "hud/medal_bronze.svg"},
      {"too slow for any medal", 2700, "gameOver", 61, false, 2700, ""},
      {"a loss counts for nothing", 2700, "heroDropped", 10, false, 2700, ""},
      {"a loss before any finish", 0, "quit", 10, false, 0, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Removes what the case before left behind. A case with 0 then has no entry at all, which is
    // not the same as a stored time of 0.
    Preferences::Current().DeleteKey(BestTimes::Key(5));
    if (row.storedBest) Preferences::Current().SetInt(BestTimes::Key(5), row.storedBest);
    OpenResults(5, row.reason, 2, row.time);
    Frames(1);
    const LevelEndTimes& times = *runtime->FindObjectOfType<LevelEndTimes>();
    EXPECT_EQ(times.newBestLabel->gameObject().activeSelf(), row.newBest);
    EXPECT_EQ(BestTimes::Get(5).value_or(0), row.bestAfter);
    // The label depends on there being a best time, not on the outcome, so a loss still shows the
    // earlier best.
    EXPECT_EQ(times.bestTimeLabel->gameObject().activeSelf(), row.bestAfter != 0);
    if (row.bestAfter != 0) {
      EXPECT_EQ(times.bestTimeLabel->text, "Best " + RaceTimeText(row.bestAfter));
    }
    // Looks at the first character: an empty string means that no medal is expected. A loss after
    // 10 s gets none, although that time is well under the 40 s for gold.
    EXPECT_EQ(times.medalImage->gameObject().activeSelf(), *row.medal != 0);
    EXPECT_EQ(times.medalImage->sprite, row.medal);
  }
}

TEST_F(LevelEndTest, EachButtonSendsItsEventAndChangesScene) {
  struct Row {
    // A pointer to member lets the table name a button before the screen that owns it exists.
    ObjectRef<Button> LevelEndViewController::*button;
    const char* event;
    const char* scene;
  };
  const Row rows[] = {
      {&LevelEndViewController::missionsButton, "game_end_menu_tapped_missions", "MainMenu"},
      {&LevelEndViewController::retryButton, "game_end_menu_tapped_restart", "4"},
      {&LevelEndViewController::nextMissionButton, "game_end_menu_tapped_next_mission", "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    // Locks level 5 again for each case, so the next button can lead there only because this
    // completion has just opened it.
    Preferences::Current().SetInt(LevelKey(5), -1);
    OpenResults(4, "gameOver", 2, 20.5f);
    Frames(3);
    // Drops the load of level 4 itself, leaving only the scene the button asks for.
    sceneLog.clear();
    (Screen().*row.button)->Click();  // through the scene's binding
    const Event tapped = Events().back();
    EXPECT_EQ(tapped.name, row.event);
    // Three frames have run since the load, so 3/60 or 0.05 s is expected; the tolerance covers
    // the rounding of summed float steps.
    EXPECT_NEAR(tapped.params.at("time_since_load").get<double>(), 3.0f / 60, 1e-4) << "since the level's load";
    EXPECT_EQ(tapped.params.at("collectible_count"), 2);
    EXPECT_EQ(tapped.params.at("mission_duration"), 20.5);
    EXPECT_EQ(tapped.params.at("previous_mission"), 4);
    EXPECT_EQ(tapped.params.at("end_reason"), "gameOver");
    // Together with the five reads above, this shows that no further parameter is sent.
    EXPECT_EQ(tapped.params.size(), 5u);
    // The scene changes only after the fade, so frames run until the first load is logged, at most
    // 60.
    for (int i = 0; i < 60 && sceneLog.empty(); ++i) Frames(1);
    EXPECT_EQ(sceneLog, std::vector<std::string>{row.scene});
  }
}

TEST_F(LevelEndTest, NextDoesNothingAfterTheLastLevelAndStaysOutOfALockedOne) {
  // With no level after 11 the call returns before it does anything, so neither an event nor a
  // load follows.
  OpenResults(11, "heroDropped", 0, 10);
  Frames(1);
  std::size_t events = Events().size();
  Screen().NextLevelButtonTapped();
  Frames(30);
  EXPECT_EQ(Events().size(), events) << "not even the event";
  EXPECT_EQ(runtime->ActiveSceneName(), "11");

  // A loss does not open level 5, so it stays locked. Here the tap is still reported, but the
  // scene must not change.
  Preferences::Current().SetInt(LevelKey(5), -1);
  OpenResults(4, "heroDropped", 0, 10);
  Frames(1);
  events = Events().size();
  Screen().NextLevelButtonTapped();
  // Leaves time for a fade and a load, so a wrongly requested scene would show up.
  Frames(30);
  ASSERT_EQ(Events().size(), events + 1);
  EXPECT_EQ(Events().back().name, "game_end_menu_tapped_next_mission");
  EXPECT_EQ(runtime->ActiveSceneName(), "4");
}

TEST_F(LevelEndTest, EscapeIsTheMissionsButton) {
  OpenResults(4, "heroDropped", 1, 9);
  Frames(1);
  Press(KeyCode::Escape);
  EXPECT_EQ(Events().back().name, "game_end_menu_tapped_missions");
  // The same event with the same number of parameters as a click on the button, so the key reports
  // no less.
  EXPECT_EQ(Events().back().params.size(), 5u);
  EXPECT_TRUE(RunUntilScene("MainMenu"));
}

TEST_F(LevelEndTest, RetryAndNextHaveKeysOfTheirOwn) {
  struct Row {
    const char* reason;
    KeyCode key;
    const char* event;
    const char* scene;
  };
  // A null event marks a case in which the key must do nothing: after a loss the next button is
  // hidden, and its key goes with it.
  const Row rows[] = {{"gameOver", KeyCode::R, "game_end_menu_tapped_restart", "4"},
                      {"gameOver", KeyCode::N, "game_end_menu_tapped_next_mission", "5"},
                      {"heroDropped", KeyCode::R, "game_end_menu_tapped_restart", "4"},
                      {"heroDropped", KeyCode::N, nullptr, nullptr} /* no next after a loss */};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.reason) + " " + std::to_string(static_cast<int>(row.key)));
    OpenResults(4, row.reason, 1, 9);
    Frames(1);
    const std::size_t before = Events().size();
    sceneLog.clear();
    Press(row.key);
    // When nothing should happen this runs all 60 frames, so a late load would still be caught.
    for (int i = 0; i < 60 && sceneLog.empty(); ++i) Frames(1);
    if (!row.event) {
      EXPECT_EQ(Events().size(), before);
      EXPECT_TRUE(sceneLog.empty());
      continue;
    }
    EXPECT_EQ(Events().back().name, row.event);
    EXPECT_EQ(sceneLog, std::vector<std::string>{row.scene});
  }
}

TEST_F(LevelEndTest, KeysMoveTheSelectionAndSubmitClicks) {
  OpenResults(4, "heroDropped", 1, 9);
  Frames(1);
  // Fatal, because the moves below are relative to this selection and would mean nothing from
  // another start.
  ASSERT_EQ(Selected(), "RetryButton");
  Press(KeyCode::LeftArrow);
  EXPECT_EQ(Selected(), "MissionsButton") << "retry took the next button's place on the right";
  Press(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), "RetryButton");
  sceneLog.clear();
  // Return acts on the selected button, which is retry again after the move right, so level 4
  // loads once more.
  Press(KeyCode::Return);
  EXPECT_EQ(Events().back().name, "game_end_menu_tapped_restart");
  for (int i = 0; i < 60 && sceneLog.empty(); ++i) Frames(1);
  EXPECT_EQ(sceneLog, std::vector<std::string>{"4"});
}

TEST_F(LevelEndTest, CompletingTheLastLevelFinishesTheGameAndGoesToTheOutro) {
  Preferences::Current().SetInt(LevelKey(11), 1);
  OpenResults(11, "gameOver", 3, 80.25f);
  LevelEndViewController& screen = Screen();
  // Checked before any frame has run, so the screen cannot flash up on its way to the outro.
  EXPECT_FALSE(screen.overlayCanvas->gameObject().activeInHierarchy()) << "hidden from the start";
  Frames(1);
  EXPECT_FALSE(screen.overlayCanvas->gameObject().activeInHierarchy());
  EXPECT_FALSE(screen.nextMissionButton->gameObject().activeSelf());
  EXPECT_EQ(Selected(), "MissionsButton");
  EXPECT_EQ(Progress(11), 3);
  // Asks for the key itself: finishing the last level must not unlock a level that does not exist.
  EXPECT_FALSE(Preferences::Current().HasKey(LevelKey(12)));
  EXPECT_EQ(Preferences::Current().GetInt("fgflag"), 1) << "set after the record's own save, which writes 0";
  EXPECT_EQ(Events().back().name, "game_mission_complete_11");
  EXPECT_TRUE(RunUntilScene("GameEnd"));
}

TEST_F(LevelEndTest, EscapeOnTheWayToTheOutroGoesToTheMenuInstead) {
  // No cookies are needed to finish the game; the end reason alone decides.
  OpenResults(11, "gameOver", 0, 61);
  Frames(1);
  // Pressed before the outro has loaded, so the request for the menu has to replace the one
  // already under way.
  Press(KeyCode::Escape);
  EXPECT_TRUE(RunUntilScene("MainMenu"));
  // Searches the whole log, so an outro that loaded briefly before the menu would fail too.
  EXPECT_FALSE(Loaded("GameEnd"));
  // The flag is set in the first frame, so leaving early does not lose the finished game.
  EXPECT_EQ(Preferences::Current().GetInt("fgflag"), 1);
  EXPECT_EQ(Events().back().name, "game_end_menu_tapped_missions");
}

}  // namespace
}  // namespace cr::testing
