#include "game/flow/intro_scene_controller.h"

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/services/preferences.h"
#include "flow_fixture.h"
#include "game/common/transition_scene_manager.h"
#include "game/flow/intro_frame9_camera_dolly_controller.h"

namespace cr::testing {
namespace {

class IntroTest : public GameFlowTest {
 protected:
  void SetUp() override {
    Boot();
    intro = runtime->FindObjectOfType<IntroSceneController>();
    ASSERT_NE(intro, nullptr);
    skip = GameObject::Find("SkipCanvas/SkipButton")->GetComponent<Animator>();
  }
  void ShowSkip() {
    Tap({640, 400});
    ASSERT_TRUE(RunUntil([&] { return skip->currentStateName() == "Show"; }, 60));
  }
  TransitionSceneManager& Transitions() const { return *runtime->FindObjectOfType<TransitionSceneManager>(); }

  IntroSceneController* intro = nullptr;
  Animator* skip = nullptr;
};

TEST_F(IntroTest, FramesAreNamedByTheirIndexAndPlayedInTurn) {
  EXPECT_NE(GameObject::Find("Frame0"), nullptr);
  EXPECT_EQ(intro->frameIndex, 1);
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("Frame1") != nullptr; }, 60 * 6));
  EXPECT_EQ(GameObject::Find("Frame0"), nullptr) << "one frame on screen at a time";
  EXPECT_EQ(intro->frameIndex, 2);
}

TEST_F(IntroTest, AOneFrameTouchNeverSkipsEvenWhileTheControlShows) {
  ShowSkip();
  // Down and up between two frames: the touch is seen in one frame only.
  input.MouseMove({640, 400});
  input.MouseDown(0);
  input.MouseUp(0);
  Frames(40);
  EXPECT_FALSE(intro->skipIntroTapped);
  EXPECT_EQ(Count("skipped_intro"), 0);
}

TEST_F(IntroTest, ASkipFadesForHalfASecondThenAsksForTheMapOnce) {
  ShowSkip();
  Tap({640, 400}, 2);
  ASSERT_TRUE(intro->skipIntroTapped);
  EXPECT_EQ(Preferences::Current().GetInt("seenIntro", 7), -1);
  EXPECT_TRUE(skip->GetBool("skipButtonTapped"));
  // The tap's last frame has already faded one step.
  int frames = 1;
  while (!intro->skipFadeComplete && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 31) << "30 frames of fade, then the request";
  EXPECT_FLOAT_EQ(intro->skipIntroFadeImage->color.a, 1.0f);
  EXPECT_EQ(Transitions().targetSceneName, "MainMenu");
  ASSERT_TRUE(RunUntilScene("MainMenu"));
  EXPECT_EQ(Count("skipped_intro"), 1);
}

TEST_F(IntroTest, BackSkipsWhileTheSkipControlIsOffered) {
  Press(KeyCode::Escape);
  EXPECT_TRUE(intro->skipIntroTapped);
}

TEST_F(IntroTest, EffectsPlayOnTheirSourcesAndOthersDoNothing) {
  AudioSource& bgm = *intro->bgmAudioSource;
  intro->FrameRequestedEffect(3);
  EXPECT_EQ(bgm.clip(), intro->menuLoop);
  EXPECT_TRUE(bgm.loop());
  EXPECT_TRUE(bgm.isPlaying());
  intro->FrameRequestedEffect(2);
  EXPECT_EQ(bgm.clip(), intro->menuLoop) << "the intro tune plays over the music, which goes on";
  EXPECT_TRUE(bgm.isPlaying());
  const auto sfxClip = intro->sfxAudioSource->clip();
  for (int index : {0, 1, 4, -1}) intro->FrameRequestedEffect(index);
  EXPECT_EQ(intro->sfxAudioSource->clip(), sfxClip) << "effects are one-shots";
  EXPECT_EQ(bgm.clip(), intro->menuLoop);
  EXPECT_FALSE(log.Contains("cannot play")) << "the intro tune is a clip a one-shot can play";
}

TEST_F(IntroTest, TheLastFrameZoomsOnceAndATapCompletesTheIntro) {
  intro->frameIndex = static_cast<int>(intro->introFrames.size()) - 1;
  intro->FrameCompleted();
  EXPECT_FALSE(intro->skipCanvas->activeSelf());
  GameObject* last = GameObject::Find("Frame8");
  ASSERT_NE(last, nullptr);
  Frames(40);
  auto& dolly = *last->GetComponent<IntroFrame9CameraDollyController>();
  EXPECT_TRUE(dolly.triggered);
  EXPECT_TRUE(dolly.dollyZoomAnimation->isPlaying());
  // A second call changes nothing: the music source keeps what it was given since.
  AudioSource& bgm = *intro->bgmAudioSource;
  bgm.SetClip(intro->introLoop);
  dolly.StartDollyZoom();
  EXPECT_EQ(bgm.clip(), intro->introLoop);

  Press(KeyCode::Return);
  EXPECT_EQ(Preferences::Current().GetInt("seenIntro", 7), 1);
  EXPECT_EQ(Count("completed_intro"), 1);
  ASSERT_TRUE(RunUntilScene("StartScene"));
}

}  // namespace
}  // namespace cr::testing
