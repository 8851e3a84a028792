// The whole game from a first launch, on the real scene files, driven by scripted input only.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/services/preferences.h"
#include "flow_fixture.h"
#include "game/common/audio_manager.h"
#include "game/common/shared_data.h"
#include "game/common/transition_scene_manager.h"
#include "game/flow/game_localization.h"
#include "game/level/achievement_manager.h"

namespace cr::testing {
namespace {

class FirstRunTest : public GameFlowTest {
 protected:
  /// A fresh install starting up, up to the first frame of the intro.
  void LaunchIntoTheIntro() {
    runtime->LoadScene("StartScene");
    ASSERT_TRUE(RunUntilScene("IntroScene"));
  }
};

TEST_F(FirstRunTest, ASkippedIntroGoesStraightToTheMap) {
  LaunchIntoTheIntro();
  Frames(30);
  const Animator& skip = *GameObject::Find("SkipCanvas/SkipButton")->GetComponent<Animator>();
  EXPECT_EQ(skip.currentStateName(), "Hidden");
  Tap({640, 400});  // a first touch only brings the skip control up
  ASSERT_TRUE(RunUntil([&] { return skip.currentStateName() == "Show"; }, 60));
  EXPECT_EQ(runtime->ActiveSceneName(), "IntroScene");
  Tap({640, 400}, 2);  // held for two frames while it shows: skip
  ASSERT_TRUE(RunUntilScene("MainMenu", 90));
  Frames(30);

  EXPECT_EQ(Preferences::Current().GetInt("seenIntro", 7), -1);
  EXPECT_EQ(sceneLog, (std::vector<std::string>{"StartScene", "IntroScene", "MainMenu"}));
  ASSERT_EQ(Count("skipped_intro"), 1);
  for (const Event& e : Events()) {
    if (e.name == "skipped_intro") {
      EXPECT_EQ(e.params.at("seen_flag"), 0) << "written as a number";
    }
  }
  EXPECT_EQ(Count("config_load_failed_timeout"), 0);
}

TEST_F(FirstRunTest, AWatchedIntroReturnsThroughTheStartSceneToTheMap) {
  LaunchIntoTheIntro();
  std::set<std::string> framesSeen;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (int i = 0; i < 9; ++i)
          if (GameObject::Find("Frame" + std::to_string(i))) framesSeen.insert("Frame" + std::to_string(i));
        return framesSeen.count("Frame8") > 0;
      },
      60 * 60));
  EXPECT_EQ(framesSeen.size(), 9u) << "every frame, in turn";
  EXPECT_FALSE(GameObject::Find("SkipCanvas")) << "no skip on the last frame";
  Frames(60);
  Tap({640, 400});
  ASSERT_TRUE(RunUntilScene("StartScene", 60));
  ASSERT_TRUE(RunUntilScene("MainMenu", 120));
  Frames(30);

  EXPECT_EQ(Preferences::Current().GetInt("seenIntro", 7), 1);
  EXPECT_EQ(Preferences::Current().GetInt("launch_count"), 2);
  // The start scene's second load left one of each scene-surviving object.
  EXPECT_EQ(runtime->FindObjectsOfType<TransitionSceneManager>().size(), 1u);
  EXPECT_EQ(runtime->FindObjectsOfType<SharedData>().size(), 1u);
  EXPECT_EQ(runtime->FindObjectsOfType<AchievementManager>().size(), 1u);
  EXPECT_EQ(runtime->FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(runtime->FindObjectsOfType<GameLocalization>().size(), 1u);
  EXPECT_EQ(sceneLog, (std::vector<std::string>{"StartScene", "IntroScene", "StartScene", "MainMenu"}));
  EXPECT_GE(Count("completed_intro"), 1);
  EXPECT_EQ(Count("skipped_intro"), 0);
  EXPECT_EQ(Count("config_load_failed_timeout"), 0);
}

}  // namespace
}  // namespace cr::testing
