/*
 * Runs the intro comic in its real scene and checks how it moves on, is skipped and ends. Each
 * frame's animation clip drives the comic through events that ask for sounds, and on the last
 * frame for the zoom. A skip takes two steps: a touch brings up the control, then a touch held
 * over more than one frame fades the screen and asks for the map. The last test works on the clip
 * and sound files alone, adding up their times.
 */
#include "game/flow/intro_scene_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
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
    // A fatal failure in SetUp keeps googletest from running the test body, which uses `intro`
    // without a check.
    ASSERT_NE(intro, nullptr);
    skip = GameObject::Find("SkipCanvas/SkipButton")->GetComponent<Animator>();
  }
  void ShowSkip() {
    Tap({640, 400});
    // The control is animated in, so a touch right after the first tap would come too early;
    // callers go on once the animator has reached Show.
    ASSERT_TRUE(RunUntil([&] { return skip->currentStateName() == "Show"; }, 60));
  }
  TransitionSceneManager& Transitions() const { return *runtime->FindObjectOfType<TransitionSceneManager>(); }

  IntroSceneController* intro = nullptr;
  Animator* skip = nullptr;
};

TEST_F(IntroTest, FramesAreNamedByTheirIndexAndPlayedInTurn) {
  EXPECT_NE(GameObject::Find("Frame0"), nullptr);
  // The index is that of the frame to come, one ahead of the frame on screen.
  EXPECT_EQ(intro->frameIndex, 1);
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("Frame1") != nullptr; }, 60 * 6));
  EXPECT_EQ(GameObject::Find("Frame0"), nullptr) << "one frame on screen at a time";
  EXPECT_EQ(intro->frameIndex, 2);
}

TEST_F(IntroTest, AOneFrameTouchNeverSkipsEvenWhileTheControlShows) {
  ShowSkip();
  // Down and up between two frames: the touch is seen in one frame only.
  input.MouseMove({640, 400});
  // Both calls come before the next Frames, so the touch never spans two frames as a skip needs.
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
  // Counting starts at 1 for the step made during the tap, so 30 more passes give 31. The limit of
  // 60 ends the loop if the fade never completes.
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
  // No touch comes first: the key skips at once, without the step of bringing the control up.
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
  // None of these indices has a sound, -1 included, so neither source may change its clip and
  // nothing may throw.
  for (int index : {0, 1, 4, -1}) intro->FrameRequestedEffect(index);
  EXPECT_EQ(intro->sfxAudioSource->clip(), sfxClip) << "effects are one-shots";
  EXPECT_EQ(bgm.clip(), intro->menuLoop);
  EXPECT_FALSE(log.Contains("cannot play")) << "the intro tune is a clip a one-shot can play";
}

TEST_F(IntroTest, TheLastFrameZoomsOnceAndATapCompletesTheIntro) {
  // FrameCompleted shows the frame that the index names. With nine frames this sets 8, which
  // brings up Frame8 without playing the eight before it.
  intro->frameIndex = static_cast<int>(intro->introFrames.size()) - 1;
  intro->FrameCompleted();
  EXPECT_FALSE(intro->skipCanvas->activeSelf());
  GameObject* last = GameObject::Find("Frame8");
  ASSERT_NE(last, nullptr);
  // The zoom is started by an event in the last frame's clip, so that clip needs time to reach it.
  Frames(40);
  auto& dolly = *last->GetComponent<IntroFrame9CameraDollyController>();
  EXPECT_TRUE(dolly.triggered);
  EXPECT_TRUE(dolly.dollyZoomAnimation->isPlaying());
  ASSERT_TRUE(dolly.startPrompt);
  EXPECT_FALSE(dolly.startPrompt->activeSelf()) << "no prompt while the picture still moves";
  ASSERT_TRUE(RunUntil([&] { return !dolly.dollyZoomAnimation->isPlaying(); }, 300));
  // The prompt follows in an update after the animation has stopped, hence one more frame.
  Frames(1);
  EXPECT_TRUE(dolly.startPrompt->activeSelf()) << "the prompt comes when the zoom has settled";

  // A second call changes nothing: the music source keeps what it was given since.
  AudioSource& bgm = *intro->bgmAudioSource;
  // Plants a clip other than the menu music, so a zoom that ran twice would give itself away by
  // putting the menu music back.
  bgm.SetClip(intro->introLoop);
  dolly.StartDollyZoom();
  EXPECT_EQ(bgm.clip(), intro->introLoop);

  Press(KeyCode::Return);
  EXPECT_EQ(Preferences::Current().GetInt("seenIntro", 7), 1);
  EXPECT_EQ(Count("completed_intro"), 1);
  ASSERT_TRUE(RunUntilScene("StartScene"));
}

TEST_F(IntroTest, TheIntroTuneLastsTheWholeComicWithoutAGap) {
  const std::shared_ptr<AudioClip> music = AudioClip::Load("audio/intro_music.wav");
  ASSERT_TRUE(music);
  const float tune = music->length();
  std::vector<float> starts;  // of the tune (effect 2), in seconds from the comic's start
  float frameStart = 0;
  float menuMusic = -1;  // the last frame's dolly zoom starts the menu's loop
  for (int frame = 0; frame < 9; ++frame) {
    // Clip times count from the start of their own frame; adding the lengths of the earlier frames
    // puts them on one time line. An event at 1 s in a frame that starts at 10 s lands at 11 s.
    const auto clip = AnimationClip::Load("intro/frame" + std::to_string(frame));
    ASSERT_TRUE(clip) << frame;
    for (const AnimationEvent& event : clip->events) {
      // The method is compared first, so the cast is made for PlaySFX events only; any_cast throws
      // if the argument is not an int.
      if (event.method == "PlaySFX" && std::any_cast<int>(event.argument) == 2)
        starts.push_back(frameStart + event.time);
      if (event.method == "StartDollyZoom") menuMusic = frameStart + event.time;
    }
    frameStart += clip->length;
  }
  ASSERT_FALSE(starts.empty());
  ASSERT_GT(menuMusic, 0);
  EXPECT_LT(starts.front(), 0.1f) << "the tune starts with the comic";
  // A round may start at most 0.05 s after the one before it ends. With a tune of 30 s started at
  // 0, the next start must be no later than 30.05 s.
  for (std::size_t i = 1; i < starts.size(); ++i)
    EXPECT_LE(starts[i], starts[i - 1] + tune + 0.05f) << "a gap before round " << i + 1 << " of the tune";
  // The last round has to end between the start of the menu's music and 2 s after it: earlier
  // leaves silence, later has both playing together for too long.
  EXPECT_GE(starts.back() + tune, menuMusic) << "silence before the menu's music";
  EXPECT_LE(starts.back() + tune, menuMusic + 2.0f) << "the tune runs on long over the menu's music";
}

}  // namespace
}  // namespace cr::testing
