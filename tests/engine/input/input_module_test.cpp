/*
 * Drives InputModule through a Runtime one frame at a time, with a scripted source in place of a
 * device. What the script is told between frames shows in the next Frame call, where components
 * and the static Input queries see it. Recording and playback use the same path, with the test
 * taking one module out of the runtime before it adds another.
 */
#include "engine/input/input_module.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input.h"

namespace cr {
namespace {

/// Notes the focus changes it is told about, and what Input said in its updates.
class FocusWatcher : public Component {
 public:
  std::vector<bool> changes;
  std::vector<bool> spaceDown;
  void OnFocusChanged(bool hasFocus) override { changes.push_back(hasFocus); }
  void OnUpdate() override { spaceDown.push_back(Input::GetKeyDown(KeyCode::Space)); }
};

class InputModuleTest : public ::testing::Test {
 protected:
  InputModuleTest() { runtime.AddModule(module); }
  // The module is destroyed before runtime, which is declared above it, so it has to be taken out
  // while both still exist.
  ~InputModuleTest() override { runtime.RemoveModule(module); }
  void Frame() { runtime.Frame(1.0 / 60); }

  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  ScriptedInput script;
  InputModule module{script};
};

TEST_F(InputModuleTest, AKeyIsDownForOneFrameOnly) {
  auto& watcher = GameObject::Create("Watcher").AddComponent<FocusWatcher>();
  Frame();
  script.KeyDown(KeyCode::Space);
  Frame();
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  script.KeyUp(KeyCode::Space);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  // One entry a frame: before the press, the press, still held, released. GetKey stays true in the
  // third frame, but GetKeyDown does not.
  EXPECT_EQ(watcher.spaceDown, (std::vector<bool>{false, true, false, false}));
}

TEST_F(InputModuleTest, EscapeIsCancelInTheFrameItGoesDown) {
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Cancel"));
  script.KeyDown(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Cancel"));
  // The key is still held, so just the Down query has gone back to false.
  EXPECT_TRUE(Input::GetButton("Cancel"));
}

TEST_F(InputModuleTest, FocusChangesReachComponentsAndQuitReachesTheRuntime) {
  auto& watcher = GameObject::Create("Watcher").AddComponent<FocusWatcher>();
  auto& asleep = GameObject::Create("Asleep").AddComponent<FocusWatcher>();
  asleep.gameObject().SetActive(false);
  script.FocusChanged(false);
  Frame();
  // A frame without a focus event: the watcher must not hear of the loss a second time.
  Frame();
  script.FocusChanged(true);
  Frame();
  EXPECT_EQ(watcher.changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(asleep.changes.empty()) << "inactive objects hear nothing";
  EXPECT_FALSE(runtime.QuitRequested());
  script.QuitRequested();
  Frame();
  EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(InputModuleTest, ARecordingPlaysBackTheSameFrames) {
  // Both outlive the block below, because the frames are read once the recording module is gone.
  ScriptedInput live;
  InputRecorder recorder(live);
  {
    InputModule recording(recorder);
    runtime.RemoveModule(module);
    runtime.AddModule(recording);
    live.TouchDown(1, {10, 10});
    live.KeyDown(KeyCode::W);
    Frame();
    live.TouchMove(1, {20, 10});
    Frame();
    live.TouchUp(1, {20, 10});
    live.FocusChanged(false);
    Frame();
    // Has to leave the runtime before the block ends and destroys it.
    runtime.RemoveModule(recording);
  }
  ASSERT_EQ(recorder.frames().size(), 3u);

  runtime.AddModule(module);
  script.Queue(recorder.frames());
  for (const InputFrame& recorded : recorder.frames()) {
    Frame();
    // Whole frames are compared, so keys, touches and the focus change must all come back in the
    // frame they were recorded in.
    EXPECT_EQ(Input::CurrentFrame(), recorded);
  }
  EXPECT_EQ(script.queuedCount(), 0);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0) << "after the queue, the (empty) script goes on";
}

}  // namespace
}  // namespace cr
