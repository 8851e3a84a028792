/*
 * Drives the scene fade frame by frame at 60 frames a second. A manager starting with an opaque
 * panel fades it out and comes to rest; a request stores a target, brings the panel back to
 * opaque, loads the scene and fades out again. The static calls reach the one live manager, so a
 * second one has to give way at once. The scene log of the fixture shows which loads really
 * happened.
 */
#include "game/common/transition_scene_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/game_object.h"
#include "game_fixture.h"

namespace cr::testing {
namespace {

using State = SceneTransitionStates;

class TransitionTest : public GameTest {
 protected:
  /// A manager like the start scene's: its first child holds the fade panel.
  TransitionSceneManager& MakeManager(float initialAlpha) {
    GameObject& root = GameObject::Create("TransitionManager");
    // Kept inactive while it is put together, so the manager starts only once its first child and
    // the panel's Image are in place.
    root.SetActive(false);
    GameObject& panel = GameObject::Create("FadePanel");
    panel.transform().SetParent(&root.transform());
    panel.AddComponent<Image>().color = {0, 0, 0, initialAlpha};
    auto& manager = root.AddComponent<TransitionSceneManager>();
    root.SetActive(true);
    return manager;
  }
  float Alpha(TransitionSceneManager& m) { return m.fadePanel->color.a; }
};

TEST_F(TransitionTest, AnOpaquePanelFadesOutInAFifthOfASecond) {
  auto& m = MakeManager(1);
  EXPECT_EQ(m.transitionState, State::SceneTransitionOutState);
  std::vector<float> alphas;
  // At 1/60 s a step, 0.2 s is 12 frames, so alphas[11] is the end of the fade. alphas[10], one
  // step earlier, is about 1/12 or 0.083, still above 0.05. Index 12 gives one more frame to clamp
  // a rounding rest to exactly 0.
  for (int i = 0; i < 14; ++i) {
    runtime->Frame(1.0 / 60);
    alphas.push_back(Alpha(m));
    EXPECT_GE(Alpha(m), 0);
    EXPECT_LE(Alpha(m), 1);
  }
  EXPECT_GT(alphas[10], 0.05f);
  EXPECT_NEAR(alphas[11], 0, 1e-6) << "0.2 s of frames (float steps may leave a hair)";
  EXPECT_EQ(alphas[12], 0);
  EXPECT_EQ(m.transitionState, State::SceneTransitionEndState);
}

TEST_F(TransitionTest, TheLoadComesTheFrameAfterThePanelReadsOpaque) {
  auto& m = MakeManager(0);
  runtime->Frame(1.0 / 60);
  TransitionSceneManager::TransitionTo("MainMenu");
  int opaqueFrame = 0;
  for (int frame = 1; frame <= 20 && sceneLog.empty(); ++frame) {
    runtime->Frame(1.0 / 60);
    // Frames count from 1, so 0 means not opaque yet and only the first opaque frame is kept. If
    // that is frame 12, the load must show in frame 14.
    if (!opaqueFrame && Alpha(m) == 1) opaqueFrame = frame;
    if (sceneLog.empty()) {
      EXPECT_NE(m.transitionState, State::SceneTransitionOutState);
    } else {
      EXPECT_EQ(frame, opaqueFrame + 2) << "opaque, then the state switch, then the load";
    }
  }
  ASSERT_EQ(sceneLog, (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(m.transitionState, State::SceneTransitionOutState);
  EXPECT_TRUE(m.targetSceneName.empty());
  EXPECT_TRUE(m.gameObject().activeInHierarchy()) << "the manager survives the load";
}

TEST_F(TransitionTest, ARequestDuringTheFadeOutTurnsBackAndLoadsTheNewTarget) {
  auto& m = MakeManager(1);
  // Four of the twelve fade frames leave the panel at about two thirds, so the request arrives in
  // the middle of the fade.
  runtime->RunFrames(4);
  const float partway = Alpha(m);
  ASSERT_GT(partway, 0);
  TransitionSceneManager::TransitionTo("IntroScene");
  runtime->Frame(1.0 / 60);
  EXPECT_GT(Alpha(m), partway);
  RunUntil([&] { return !sceneLog.empty(); }, 30);
  EXPECT_EQ(sceneLog, (std::vector<std::string>{"IntroScene"}));
}

TEST_F(TransitionTest, TheLaterOfTwoRequestsInAFrameWins) {
  MakeManager(0);
  TransitionSceneManager::TransitionTo("IntroScene");
  // No frame runs between the two calls, so the second replaces the target before anything acts on
  // the first, and the log holds a single load.
  TransitionSceneManager::TransitionTo("MainMenu");
  RunUntil([&] { return !sceneLog.empty(); }, 30);
  EXPECT_EQ(sceneLog, (std::vector<std::string>{"MainMenu"}));
}

TEST_F(TransitionTest, AdditiveLoadsLeaveTheFadeAlone) {
  auto& m = MakeManager(0);
  runtime->RunFrames(2);
  TransitionSceneManager::LoadAdditive("MainMenu");
  EXPECT_EQ(m.transitionState, State::SceneTransitionEndState);
  EXPECT_EQ(Alpha(m), 0);
  EXPECT_EQ(runtime->SceneCount(), 2);
}

TEST_F(TransitionTest, ASecondManagerRemovesItself) {
  auto& first = MakeManager(0);
  MakeManager(1);
  // Removal takes effect at the end of a frame, so one has to run before the count.
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(runtime->FindObjectsOfType<TransitionSceneManager>(), (std::vector<TransitionSceneManager*>{&first}));
}

/// Runs `work` in its first update, inside a frame.
class InFrame : public Component {
 public:
  std::function<void()> work;
  void OnUpdate() override {
    // The member is emptied before the call, so later updates find nothing to run, while the
    // temporary keeps the function alive until it returns.
    if (work) std::exchange(work, nullptr)();
  }
};

TEST_F(TransitionTest, ASecondManagerIsOutOfSightFromItsFirstFrame) {
  auto& first = MakeManager(0);
  // Starts as true so that the test fails if the probe never runs.
  bool secondSeen = true;
  GameObject::Create("Probe").AddComponent<InFrame>().work = [&] {
    // As when the start scene loads again: the newcomer is made and a scene is asked for at once,
    // before the end of the frame removes the newcomer.
    MakeManager(1);
    TransitionSceneManager::TransitionTo("Elsewhere");
    // Counted within the same frame, when the newcomer still awaits removal; it must already be
    // missing from searches, or the request could land on it instead of on `first`.
    secondSeen = runtime->FindObjectsOfType<TransitionSceneManager>().size() != 1;
  };
  runtime->Frame(1.0 / 60);
  EXPECT_FALSE(secondSeen);
  EXPECT_EQ(first.targetSceneName, "Elsewhere");
}

}  // namespace
}  // namespace cr::testing
