/*
 * Follows the end of the game from the last level's results through the rocket's take-off and the
 * credits back to the map, and checks the credits and the outro camera on their own. Scene changes
 * are awaited with frame limits, so a stuck sequence fails instead of hanging. The first test
 * depends on its order: the map is seen before and after the finish, and the hero and rocket parts
 * must be gone only the second time.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/camera/camera_shake_2d.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/services/preferences.h"
#include "engine/ui/rect_layout.h"
#include "flow_fixture.h"
#include "game/flow/main_menu_scene_controller.h"
#include "game/flow/outro_rocket_controller.h"

namespace cr::testing {
namespace {

class OutroTest : public GameFlowTest {
 protected:
  // Runs even when an assertion ends a test early, so a portrait size never reaches the next test.
  void TearDown() override { Screen::SetSize(1280, 720); }
};

TEST_F(OutroTest, TheLastLevelLeadsThroughTheTakeOffAndTheCreditsBackToTheMap) {
  std::vector<int> all(12, 2);
  StoreProgress(all);
  // Both flags are set so that the start scene goes straight to the map and the map skips its
  // opening scroll.
  Preferences::Current().SetInt("seenIntro", 1);
  Preferences::Current().SetInt("SeenMenuScroll", 1);
  runtime->LoadScene("StartScene");
  ASSERT_TRUE(RunUntilScene("MainMenu"));
  MainMenuSceneController* map = runtime->FindObjectOfType<MainMenuSceneController>();
  EXPECT_TRUE(map->actionHero->activeSelf()) << "the game is not finished yet";

  OpenResults(11, "gameOver", 3, 95);
  ASSERT_TRUE(RunUntilScene("GameEnd", 120));
  EXPECT_EQ(Preferences::Current().GetInt("fgflag"), 1);

  GameObject& hero = *GameObject::Find("OutroHero");
  GameObject& holder = *GameObject::Find("Rocket/HeroHolder");
  const CameraShake2D& shake = *GameObject::Find("CameraDolly/Main Camera")->GetComponent<CameraShake2D>();
  // Boarding is recognised by the hero becoming a child of the rocket's holder, after which it
  // travels with the rocket.
  ASSERT_TRUE(RunUntil([&] { return hero.transform().parent() == &holder.transform(); }, 60 * 8)) << "boarded";
  const float launchY = GameObject::Find("Rocket")->transform().position().y;
  Frames(2);
  EXPECT_TRUE(shake.IsShaking());
  Frames(120);
  EXPECT_GT(GameObject::Find("Rocket")->transform().position().y, launchY + 5) << "lift-off";

  ASSERT_TRUE(RunUntilScene("Credits", 60 * 8));
  Frames(60);
  Press(KeyCode::Return);  // the button back to the map is selected
  ASSERT_TRUE(RunUntilScene("MainMenu"));
  Frames(2);
  // The map was loaded again, so the controller has to be looked up anew instead of using the
  // earlier pointer.
  map = runtime->FindObjectOfType<MainMenuSceneController>();
  EXPECT_FALSE(map->actionHero->activeSelf());
  for (const auto& part : map->rocketParts) EXPECT_FALSE(part->activeSelf()) << part->name;
  const std::vector<std::string> tail(sceneLog.end() - 5, sceneLog.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"11", "LevelEnd", "GameEnd", "Credits", "MainMenu"}));
}

TEST_F(OutroTest, TheCreditsRollToTheEndStayAMomentAndGoBackToTheMapByThemselves) {
  runtime->LoadScene("Credits");
  Frames(1);
  const auto* roll = GameObject::Find("CreditsCanvas/Roll")->GetComponent<Animation>();
  ASSERT_TRUE(roll && roll->isPlaying());
  // The roll may take up to 3600 frames, a minute at 60 frames a second.
  ASSERT_TRUE(RunUntil([&] { return !roll->isPlaying(); }, 60 * 60)) << "the roll stops";
  const GameObject& last = *GameObject::Find("CreditsCanvas/Roll/Line36");
  const auto shown = RectLayout::ScreenRect(last);
  ASSERT_TRUE(shown);
  EXPECT_GT(shown->min.y, 0);
  EXPECT_LT(shown->max.y, static_cast<float>(Screen::height())) << "the last line rests on the screen";
  // One second after the roll stops the credits must still be up; the return to the map then has
  // five more seconds to happen without input.
  Frames(60);
  EXPECT_EQ(runtime->ActiveSceneName(), "Credits") << "and stays a moment";
  ASSERT_TRUE(RunUntilScene("MainMenu", 60 * 5));
}

TEST_F(OutroTest, TurningToPortraitMovesTheCameraBackAndLandscapeReturnsIt) {
  runtime->LoadScene("GameEnd");
  Frames(1);
  Transform& dolly = GameObject::Find("CameraDolly")->transform();
  EXPECT_EQ(dolly.position().z, 0);
  Screen::SetSize(720, 1280);
  Frames(1);
  EXPECT_EQ(dolly.position(), Vec3(0, 0, -25));
  // Only the whole part of z is compared with the target: -25.4 counts as -25, so the camera is
  // left alone rather than snapped back.
  dolly.SetPosition({0, 0, -25.4f});
  Frames(1);
  EXPECT_EQ(dolly.position().z, -25.4f) << "its whole part is already -25";
  Screen::SetSize(1280, 720);
  Frames(1);
  EXPECT_EQ(dolly.position(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace cr::testing
