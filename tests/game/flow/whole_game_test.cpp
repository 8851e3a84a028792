// The whole game from a first launch to the credits and back to the map, headless, on the real
// scene files: every level chosen on the map or reached by "next", driven by its recorded run.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/input/replay_file.h"
#include "engine/input/run_recorder.h"
#include "engine/services/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/player_data.h"
#include "game/flow/campaign_total.h"
#include "game/flow/cookie_row.h"
#include "game/flow/level_icon_record.h"
#include "game/flow/main_menu_scene_controller.h"
#include "game/level/best_runs.h"
#include "game/level/best_times.h"
#include "game/level/game_manager.h"
#include "game/level/race_time.h"
#include "whole_game_run.h"

namespace cr::testing {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  return std::accumulate(lines.begin(), lines.end(), std::string(),
                         [](std::string all, const std::string& line) { return std::move(all) + "\n  " + line; });
}

TEST(WholeGame, AFirstLaunchPlaysEveryLevelWithAllItsCookiesToTheCreditsAndBackToTheMap) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cr-whole-game-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    WholeGameRun run(folder);
    ASSERT_TRUE(run.Play("StartScene", 60 * 60 * 30)) << "the player got stuck after:" << Joined(run.steps());
    EXPECT_EQ(run.scenes(),
              (std::vector<std::string>{"StartScene", "IntroScene", "MainMenu", "0",       "1",       "MainMenu",
                                        "2",          "3",          "MainMenu", "4",       "5",       "MainMenu",
                                        "6",          "7",          "MainMenu", "8",       "9",       "MainMenu",
                                        "10",         "11",         "GameEnd",  "Credits", "MainMenu"}))
        << Joined(run.steps());
    for (int level = 0; level < PlayerData::kLevelCount; ++level)
      EXPECT_EQ(Preferences::Current().GetInt("lvl" + std::to_string(level)), 3) << "level " << level;
    EXPECT_EQ(Preferences::Current().GetInt("fgflag"), 1);

    // The map after the credits: every icon with its three cookies, the journey over.
    const auto* map = run.runtime().FindObjectOfType<MainMenuSceneController>();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->levelIcons.size(), 12u);
    for (std::size_t level = 0; level < map->levelIcons.size(); ++level) {
      const CookieRow& row = *map->levelIcons[level]->GetComponent<CookieRow>();
      int full = 0;
      for (const auto& image : row.cookieImages) full += image->sprite == row.collectedCookieSprite ? 1 : 0;
      EXPECT_EQ(full, 3) << "icon " << level;
    }
    EXPECT_FALSE(map->actionHero->activeInHierarchy()) << "the hero figure";
    for (const auto& part : map->rocketParts) EXPECT_FALSE(part->activeInHierarchy()) << part->name;

    // Every level finished once: its time is its best, under its icon and in the campaign total,
    // and its run is kept, whether the level was chosen on the map or reached by "next".
    int total = 0;
    for (int level = 0; level < 12; ++level) {
      SCOPED_TRACE(level);
      const std::optional<int> best = BestTimes::Get(level);
      ASSERT_TRUE(best.has_value());
      total += *best;
      const auto* record = map->levelIcons[static_cast<std::size_t>(level)]->GetComponentInChildren<LevelIconRecord>();
      ASSERT_TRUE(record);
      EXPECT_EQ(record->bestTimeLabel->text, RaceTimeText(*best));
      EXPECT_EQ(BestRuns::TrustedSteps(level), best);
    }
    EXPECT_EQ(run.runtime().FindObjectOfType<CampaignTotal>()->totalSteps, total);
  }
  // A run kept from the map and one kept after "next" each play again, as they are, to their time.
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    HeadlessGame game(folder);
    const std::optional<ReplayFile> kept = BestRuns::Trusted(level);
    ASSERT_TRUE(kept.has_value());
    game.runtime().LoadScene(kept->scene);
    game.input().Queue(kept->frames);
    while (game.input().queuedCount() > 0) game.Frame();
    EXPECT_EQ(game.runtime().FindObjectOfType<GameManager>()->totalSteps, BestRuns::ResultNumber(*kept, "steps"));
    const std::vector<std::uint32_t> played = RunRecorder::Current()->Run().checksums;
    EXPECT_EQ(played, kept->checksums);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cr::testing
