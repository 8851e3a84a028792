/*
 * Plays the main menu map the way a player would, with key presses, taps and touch strokes over
 * simulated frames. Each test first writes level progress and the preferences that decide how the
 * map opens, then loads the scene, because the map takes its starting state from them. What
 * follows is checked on the live objects: the camera height, the selected icon, the hero, the
 * loaded scenes and the analytics events. Storing SeenMenuScroll as 1 skips the opening scroll,
 * which otherwise keeps Enter from starting a level.
 */
#include "game/common/player_data.h"
#include "game/flow/main_menu_scene_controller.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/services/preferences.h"
#include "engine/services/store_review.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "flow_fixture.h"
#include "game/common/settings_panel.h"
#include "game/flow/campaign_total.h"
#include "game/flow/cookie_row.h"
#include "game/flow/level_icon_record.h"
#include "game/flow/locked_level_notice.h"
#include "game/flow/touch_scroll_camera.h"
#include "game/level/best_times.h"
#include "game/level/race_time.h"

namespace cr::testing {
namespace {

// Gives the first `count` levels a cookie count of level % 4 and leaves the others at -1, which
// the map treats as locked. Unlocked(6) starts 0, 1, 2, 3, 0, 1 and goes on with -1. The index is
// not checked, so `count` must not exceed kLevelCount.
std::vector<int> Unlocked(int count) {
  std::vector<int> progress(PlayerData::kLevelCount, -1);
  for (int level = 0; level < count; ++level) progress[static_cast<std::size_t>(level)] = level % 4;
  return progress;
}

/// A store whose review request succeeds or fails, counting requests and launches.
class FakeStore : public StoreReview {
 public:
  // The counters are held by reference, so they must live as long as the store is in use; the test
  // reads its own variables after the map has run.
  FakeStore(bool succeeds, int& requests, int& launches)
      : succeeds_(succeeds), requests_(requests), launches_(launches) {}
  void RequestReviewFlow(RequestDone done) override {
    ++requests_;
    // Answers before returning, so no frames are needed between request and reply. The token is
    // sent on a refusal too, and LaunchReviewFlow checks that the same token comes back to it.
    done({.ok = succeeds_, .error = succeeds_ ? "" : "quota", .info = "review-token"});
  }
  void LaunchReviewFlow(const RequestResult& request) override {
    EXPECT_EQ(request.info, "review-token");
    ++launches_;
  }

 private:
  bool succeeds_;
  int& requests_;
  int& launches_;
};

class MainMenuTest : public GameFlowTest {
 protected:
  void SetUp() override { Boot(); }
  // Drops a fake store left by the test, since it refers to counters that were local to that test.
  void TearDown() override { StoreReview::SetCurrent(nullptr); }

  /// Opens the map the way the game does and lets its first frame run.
  MainMenuSceneController& OpenMap() {
    // The controller is dereferenced without a check, so the scene must hold one after its first
    // frame. Calling this again reloads the map, which is how tests make a second visit.
    runtime->LoadScene("MainMenu");
    Frames(1);
    return *runtime->FindObjectOfType<MainMenuSceneController>();
  }
  static float CameraY() { return Camera::Current()->transform().position().y; }
  static GameObject& Icon(int level) { return *GameObject::Find("Level" + std::to_string(level)); }
  // With nothing selected the result is an empty string, so a comparison with an icon name simply
  // fails instead of reading through null.
  static std::string Selected() {
    GameObject* selected = EventSystem::current()->currentSelectedGameObject();
    return selected ? selected->name : "";
  }
};

TEST_F(MainMenuTest, TheFirstVisitScrollsFromTheTopToTheBottomAndOnlyThenStartsALevel) {
  Preferences::Current().DeleteKey("SeenMenuScroll");
  MainMenuSceneController& map = OpenMap();
  // The fallback of 7 tells a stored 0 from a missing key: the key was deleted above, so the map
  // itself must have written the 0.
  EXPECT_EQ(Preferences::Current().GetInt("SeenMenuScroll", 7), 0);
  EXPECT_TRUE(map.isShowingScroll);
  EXPECT_FLOAT_EQ(CameraY(), map.maxCamPosition.y);
  EXPECT_TRUE(map.titleCanvas->activeSelf());
  EXPECT_EQ(Selected(), "Level0");

  // An Enter during the scroll is refused, not remembered: 60 frames later level 0 has still not
  // been loaded.
  Press(KeyCode::Return);
  EXPECT_TRUE(log.Contains("Intro to main menu still scrolling. will not start level."));
  Frames(60);
  EXPECT_EQ(TimesLoaded("0"), 0);
  EXPECT_FLOAT_EQ(CameraY(), map.maxCamPosition.y) << "the pause before the scroll";

  // The limit of 900 frames, 15 seconds at 60 frames a second, turns a scroll that never ends into
  // a failed assertion instead of a hang.
  int frames = 0;
  while (map.isShowingScroll && frames++ < 900) Frames(1);
  ASSERT_FALSE(map.isShowingScroll);
  EXPECT_NEAR(CameraY(), map.minCamPosition.y, 0.1f);
  // The flag turns to 1 by the end of the scroll, not on opening, where it was 0.
  EXPECT_EQ(Preferences::Current().GetInt("SeenMenuScroll"), 1);
  EXPECT_FALSE(map.titleCanvas->activeSelf());

  Press(KeyCode::Return);
  ASSERT_TRUE(RunUntilScene("0"));
  EXPECT_EQ(Preferences::Current().GetInt("lastPlayedLevel", 7), 0);
}

TEST_F(MainMenuTest, TappingALockedIconOnlyMovesTheSelectionAndAnOpenOneStartsIt) {
  StoreProgress(Unlocked(1));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  MainMenuSceneController& map = OpenMap();
  ASSERT_FALSE(map.isShowingScroll);
  // The lock is reached by position, as the first child of the icon's second child, so reordering
  // an icon's children breaks these two checks.
  EXPECT_FALSE(Icon(0).transform().GetChild(1).GetChild(0).gameObject().activeSelf()) << "level 0's lock";
  EXPECT_TRUE(Icon(1).transform().GetChild(1).GetChild(0).gameObject().activeSelf()) << "level 1's lock";

  Tap(OnScreen(Icon(1)));
  // Selection and hero are tracked separately: the tap moves activeLevelIndex to 1 while
  // activeHeroLevelIndex stays at 0.
  EXPECT_EQ(map.activeLevelIndex, 1);
  EXPECT_EQ(map.activeHeroLevelIndex, 0) << "the hero stays away from a locked level";
  // Gives a wrongly started level half a second to load before the zero is checked.
  Frames(30);
  EXPECT_EQ(TimesLoaded("0") + TimesLoaded("1"), 0);

  Tap(OnScreen(Icon(0)));
  ASSERT_TRUE(RunUntilScene("0"));
  EXPECT_EQ(TimesLoaded("1"), 0);
  EXPECT_EQ(Preferences::Current().GetInt("lastPlayedLevel", 7), 0);
}

TEST_F(MainMenuTest, SelectingTheFirstOrLastIconByKeysTakesTheCameraToItsLimit) {
  StoreProgress(Unlocked(12));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  MainMenuSceneController& map = OpenMap();
  // No last played level is stored here, so the map opens on level 0 with the camera at its lower
  // limit.
  EXPECT_FLOAT_EQ(CameraY(), map.minCamPosition.y);

  // Eleven steps lead from Level0 to Level11 if each press moves one icon. The cap of 40 leaves
  // room for more and still ends the loop if the selection gets stuck, which the assertion after
  // it reports.
  for (int presses = 0; presses < 40 && Selected() != "Level11"; ++presses) {
    Press(KeyCode::UpArrow);
    Frames(20);
  }
  ASSERT_EQ(Selected(), "Level11");
  // The camera moves to its target over several frames, so it is given two seconds to arrive and
  // compared with a small tolerance.
  Frames(120);
  EXPECT_NEAR(CameraY(), map.maxCamPosition.y, 0.01f);
  EXPECT_EQ(map.activeHeroLevelIndex, 11);

  // Unlike the way up, no extra frames are run between presses, so the selection has to keep up
  // with quick input and the camera catches up afterwards.
  for (int presses = 0; presses < 40 && Selected() != "Level0"; ++presses) Press(KeyCode::DownArrow);
  ASSERT_EQ(Selected(), "Level0");
  Frames(120);
  EXPECT_NEAR(CameraY(), map.minCamPosition.y, 0.01f);
}

TEST_F(MainMenuTest, TheHeroStartsBesideTheLastPlayedLevel) {
  StoreProgress(Unlocked(8));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  Preferences::Current().SetInt("lastPlayedLevel", 5);
  MainMenuSceneController& map = OpenMap();
  EXPECT_EQ(Selected(), "Level5");
  EXPECT_EQ(map.activeHeroLevelIndex, 5);
  const Vec3 icon = Icon(5).transform().position();
  // The hero stands 15 units to the left of the icon, at the same height and depth.
  EXPECT_EQ(map.actionHero->transform().position(), Vec3(icon.x - 15, icon.y, icon.z));
}

TEST_F(MainMenuTest, EachOpenLevelShowsItsBestCookieCount) {
  // The stored value is the best cookie count, with -1 for a locked level. Levels 0 to 3 cover
  // each count from 0 to 3.
  StoreProgress({0, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1});
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  OpenMap();
  for (int level = 0; level < 5; ++level) {
    SCOPED_TRACE(level);
    const CookieRow& row = *Icon(level).GetComponent<CookieRow>();
    int full = 0;
    // A cookie counts as collected when its image uses the row's collected sprite. Level 3 must
    // give 3, and locked level 4 must give 0 rather than something derived from its -1.
    for (const auto& image : row.cookieImages) full += image->sprite == row.collectedCookieSprite ? 1 : 0;
    EXPECT_EQ(full, level < 4 ? level : 0);
  }
}

TEST_F(MainMenuTest, EachTimedLevelShowsItsMedalAndBestTimeAndTheMapTheirTotal) {
  StoreProgress({0, 1, 2, 3, 0, -1, -1, -1, -1, -1, -1, -1});
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  // Level 0 within its gold time of 40 s, level 1 within silver (50 s), level 2 outside every
  // medal, level 3 not finished yet.
  const int golds[] = {40 * 60, 50 * 60, 60 * 60 + 1};
  // Times are stored in sixtieths of a second: 40 * 60 = 2400 is exactly 40 s, so the medal limit
  // itself still earns the medal. 60 * 60 + 1 = 3601 lies one step past 60 s, which leaves level 2
  // with a time but no medal.
  for (int level = 0; level < 3; ++level) Preferences::Current().SetInt(BestTimes::Key(level), golds[level]);
  OpenMap();
  const struct {
    int level;
    bool shown;
    const char* medal;
  } rows[] = {{0, true, "hud/medal_gold.svg"}, {1, true, "hud/medal_silver.svg"}, {2, true, ""}, {3, false, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    const auto& record = *Icon(row.level).transform().Find("Record")->gameObject().GetComponent<LevelIconRecord>();
    EXPECT_EQ(record.gameObject().activeSelf(), row.shown);
    // An unfinished level hides its whole record, so there is no label or medal worth checking.
    if (!row.shown) continue;
    EXPECT_EQ(record.bestTimeLabel->text, RaceTimeText(golds[row.level]));
    // An empty medal name starts with the terminating zero, which stands for "no medal": the image
    // must then be inactive, and its sprite is not compared.
    EXPECT_EQ(record.medalImage->gameObject().activeSelf(), *row.medal != 0);
    if (*row.medal) {
      EXPECT_EQ(record.medalImage->sprite, row.medal);
    }
  }
  const auto& total = *runtime->FindObjectOfType<CampaignTotal>();
  // The sum is 2400 + 3000 + 3601 = 9001 sixtieths, so the unfinished level adds nothing. Only
  // level 0 reached gold, hence 1 of 12.
  EXPECT_EQ(total.totalLabel->text, "Total " + TotalTimeText(golds[0] + golds[1] + golds[2]));
  EXPECT_EQ(total.goldLabel->text, "1/12");
}

TEST_F(MainMenuTest, BeforeAnyLevelIsFinishedTheMapShowsNoRecords) {
  // Three levels are open and have cookie counts, but no best time is stored: records depend on
  // the times, not on the progress.
  StoreProgress(Unlocked(3));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  OpenMap();
  for (int level = 0; level < 12; ++level)
    EXPECT_FALSE(Icon(level).transform().Find("Record")->gameObject().activeSelf()) << level;
  EXPECT_EQ(runtime->FindObjectOfType<CampaignTotal>(), nullptr) << "the total hides";
}

TEST_F(MainMenuTest, TheReviewIsAskedForOnEveryVisitWhenTheConditionsHold) {
  struct Row {
    const char* what;
    // `requestAt` is the launch count from which the review is asked for, and -1 means that the
    // key is absent. `requests` is expected both of the store and of the analytics event.
    int unlocked, launches, requestAt, enabled;
    bool storeSucceeds;
    int requests, launchesOfTheFlow;
  };
  // The map is opened twice per row, so a row that qualifies expects 2 requests. It takes a fourth
  // open level, rating enabled and a launch count of at least the stored limit: 5 against 5 asks,
  // 4 against 5 does not. A refusal is still counted as a request but launches nothing.
  const Row rows[] = {
      {"conditions hold", 4, 7, 5, 1, true, 2, 2},
      {"the store refuses", 4, 7, 5, 1, false, 2, 0},
      {"exactly at the launch count", 4, 5, 5, 1, true, 2, 2},
      {"rating disabled", 4, 7, 5, 0, true, 0, 0},
      {"fourth level locked", 3, 7, 5, 1, true, 0, 0},
      {"too few launches", 4, 4, 5, 1, true, 0, 0},
      {"no configuration stored", 4, 7, -1, 1, true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int requests = 0, launches = 0;
    // Each row installs a new fake, because the one before it refers to counters that ended with
    // their loop pass.
    StoreReview::SetCurrent(std::make_unique<FakeStore>(row.storeSucceeds, requests, launches));
    StoreProgress(Unlocked(row.unlocked));
    Preferences& prefs = Preferences::Current();
    prefs.SetInt("SeenMenuScroll", 1);
    prefs.SetInt("launch_count", row.launches);
    prefs.SetInt("rating_enabled", row.enabled);
    if (row.requestAt < 0) {
      // The preferences carry over from row to row, so the 5 stored by an earlier row has to be
      // removed, not just left unset.
      prefs.DeleteKey("rating_request_launch_count");
    } else {
      prefs.SetInt("rating_request_launch_count", row.requestAt);
    }
    // Events add up over the rows, so only the growth during this row is compared.
    const int before = Count("android_request_store_review");
    OpenMap();
    // The second visit shows that an earlier request does not suppress the next one.
    OpenMap();
    EXPECT_EQ(Count("android_request_store_review") - before, row.requests);
    EXPECT_EQ(requests, row.requests);
    EXPECT_EQ(launches, row.launchesOfTheFlow);
  }
}

TEST_F(MainMenuTest, EscapeQuitsOnlyWithTheMapAlone) {
  StoreProgress(Unlocked(1));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  OpenMap();
  // The additive load keeps the map and puts a second scene beside it; Escape must then neither
  // quit nor send the event.
  runtime->LoadScene("0_details", LoadSceneMode::Additive);
  Frames(1);
  Press(KeyCode::Escape);
  EXPECT_FALSE(runtime->QuitRequested());
  EXPECT_EQ(Count("quit_game"), 0);

  // Loading the map afresh leaves it as the only scene, so the same key now quits.
  OpenMap();
  Press(KeyCode::Escape);
  EXPECT_TRUE(runtime->QuitRequested());
  ASSERT_EQ(Count("quit_game"), 1);
  // quit_game has to be the latest event. Only the presence of the parameter is checked, as its
  // value depends on timing.
  EXPECT_EQ(Events().back().params.count("time_since_load"), 1u);
}

TEST_F(MainMenuTest, TheSettingsButtonOpensThePanelAndBackClosesOnlyThePanel) {
  StoreProgress(Unlocked(1));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  MainMenuSceneController& map = OpenMap();
  // The panel can be found while it is closed, so one pointer serves for both states.
  auto* panel = runtime->FindObjectOfType<SettingsPanel>();
  ASSERT_NE(panel, nullptr) << "the map carries the settings template";
  EXPECT_FALSE(panel->isOpen());
  map.OpenSettings();
  Frames(1);
  EXPECT_TRUE(panel->isOpen());
  // With the panel open, Escape is used up by closing it, though the same key quits the game on
  // the bare map.
  Press(KeyCode::Escape);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(runtime->QuitRequested()) << "Back closed the panel, not the game";
}

TEST_F(MainMenuTest, ADragOnAPhoneStopsExactlyAtTheTopLimit) {
  input.SetTouchSupport(true, true);
  StoreProgress(Unlocked(1));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  MainMenuSceneController& map = OpenMap();
  // Strokes down the screen, each pulling the map down (the camera up) by 700 pixels' worth.
  auto stroke = [&] {
    // The finger goes from y 700 to 0 in 14 moves of 50 pixels, with a frame after each so that
    // the camera sees every step. Lifting it at the last position adds no movement.
    input.TouchDown(1, {640, 700});
    Frames(1);
    for (int y = 650; y >= 0; y -= 50) {
      input.TouchMove(1, {640, static_cast<float>(y)});
      Frames(1);
    }
    input.TouchUp(1, {640, 0});
    Frames(1);
  };
  stroke();
  const float speed = Camera::Current()->GetComponent<TouchScrollCamera>()->speed;
  EXPECT_NEAR(CameraY(), map.minCamPosition.y + 700 * speed, 0.01f) << "the map follows the finger";
  // Nine strokes ask for 6300 pixels in total. The position is compared exactly and in all three
  // axes, so the camera must be clamped to the limit and not merely end near it.
  for (int i = 0; i < 8; ++i) stroke();
  EXPECT_EQ(Camera::Current()->transform().position(), map.maxCamPosition);
}

TEST_F(MainMenuTest, EnterAfterTheSettingsWereClosedWithTheMouseStartsTheHighlightedLevel) {
  StoreProgress(Unlocked(3));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  Preferences::Current().SetInt("lastPlayedLevel", 2);
  OpenMap();
  ASSERT_EQ(Selected(), "Level2");
  // Both the object and its screen rectangle are dereferenced unchecked, so the path must name a
  // UI object that exists at that moment.
  auto centre = [](const char* path) { return RectLayout::ScreenRect(*GameObject::Find(path))->center(); };
  Tap(centre("MenuCanvas/SettingsButton"));
  auto* panel = runtime->FindObjectOfType<SettingsPanel>();
  ASSERT_TRUE(panel->isOpen());
  Tap(centre("Settings/Panel/Box/SoundDown"));
  Tap(centre("Settings/Panel/Box/CloseButton"));
  ASSERT_FALSE(panel->isOpen());
  // Three buttons were clicked, yet the level stays selected. Otherwise the Enter below would
  // press a button again instead of starting level 2.
  EXPECT_EQ(Selected(), "Level2") << "the mouse did not take the highlight away from the level";
  Press(KeyCode::Return);
  EXPECT_FALSE(panel->isOpen()) << "Enter did not open the settings again";
  EXPECT_TRUE(RunUntilScene("2"));
}

TEST_F(MainMenuTest, ALockedLevelAnswersEnterAndATapWithAShakeASoundAndALine) {
  StoreProgress(Unlocked(2));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  MainMenuSceneController& map = OpenMap();
  ASSERT_TRUE(map.lockedNotice);
  const Text& line = *map.lockedNotice->label;
  // Taken before the shake and compared exactly afterwards, so the shake must restore the position
  // itself, without leaving a remainder.
  const Vec3 resting = Icon(2).transform().position();
  Press(KeyCode::UpArrow);
  Press(KeyCode::UpArrow);
  ASSERT_EQ(Selected(), "Level2");
  Press(KeyCode::Return);
  EXPECT_TRUE(line.gameObject().activeInHierarchy());
  // Icons count from 0 and the text from 1: Level2 needs the level before it, index 1, which
  // players know as level 2.
  EXPECT_EQ(line.text, "Finish level 2 first");
  EXPECT_TRUE(map.lockedNotice->sound->isPlaying()) << "the denied sound";
  EXPECT_NE(Icon(2).transform().position(), resting) << "the icon shakes";
  Frames(60);
  EXPECT_EQ(Icon(2).transform().position(), resting) << "and comes to rest where it was";
  // Together with the 60 frames above this makes three seconds, safely past the two for which the
  // line shows.
  Frames(120);
  EXPECT_FALSE(line.gameObject().activeInHierarchy()) << "the line goes after two seconds";
  EXPECT_EQ(TimesLoaded("2"), 0);

  // The line has gone by now, so seeing it again proves that the tap brought it back.
  Tap(OnScreen(Icon(3)));
  EXPECT_EQ(Selected(), "Level3") << "a tap selects the icon it lands on";
  EXPECT_TRUE(line.gameObject().activeInHierarchy());
  EXPECT_EQ(line.text, "Finish level 3 first");
}

TEST_F(MainMenuTest, TheMapFitsPortraitAndVeryWideScreens) {
  StoreProgress(Unlocked(6));
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  Preferences::Current().SetInt("lastPlayedLevel", 5);
  struct Shape {
    int width;
    int height;
  };
  for (const Shape shape : {Shape{720, 1280}, Shape{1280, 720}, Shape{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    // The size is set before the map is opened, so each pass tests a map that starts in that
    // shape.
    Screen::SetSize(shape.width, shape.height);
    MainMenuSceneController& map = OpenMap();
    Frames(120);  // the camera has come to the selected icon
    auto onScreen = [&](const GameObject& object) {
      const Vec2 at = OnScreen(object);
      return at.x >= 0 && at.x <= static_cast<float>(shape.width) && at.y >= 0 && at.y <= static_cast<float>(shape.height);
    };
    EXPECT_TRUE(onScreen(Icon(5))) << "the selected level";
    EXPECT_TRUE(onScreen(*map.actionHero)) << "the hero beside it";
    // Only the sides are checked for the other icons, since the map scrolls vertically and many
    // may lie above or below the view.
    for (int level = 0; level < PlayerData::kLevelCount; ++level) {
      const float x = OnScreen(Icon(level)).x;
      EXPECT_TRUE(x >= 0 && x <= static_cast<float>(shape.width)) << "icon " << level << " is within the sides";
    }
    // The map's art is 110 units wide: no screen looks past it.
    const Camera& camera = *Camera::Current();
    const float left = camera.ScreenToWorldPoint({0, 0, 10}).x;
    const float right = camera.ScreenToWorldPoint({static_cast<float>(shape.width), 0, 10}).x;
    EXPECT_GE(left, -55.0f);
    EXPECT_LE(right, 55.0f);
  }
  // The screen size is shared by the tests, so the landscape size is put back for the next one.
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace cr::testing
