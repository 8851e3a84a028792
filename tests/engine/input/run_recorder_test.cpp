#include "engine/input/run_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/runtime.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"

namespace cr {
namespace {

/// A runtime over two empty scenes, "a" and "b", whose input the test scripts; the state checksum
/// is the number of the frame it is taken after.
class RunRecorderTest : public ::testing::Test {
 protected:
  RunRecorderTest() {
    std::filesystem::create_directories(assets / "scenes");
    for (const char* name : {"a", "b"})
      std::ofstream(assets / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
    runtime = std::make_unique<Runtime>(RuntimeOptions{.assetsDir = assets});
    runtime->AddModule(inputModule);
    runtime->AddModule(recorder);
  }
  ~RunRecorderTest() override {
    runtime.reset();
    std::filesystem::remove_all(assets);
  }
  /// One frame with `key` held (none for Unknown).
  void Frame(KeyCode key = KeyCode::None) {
    if (key != KeyCode::None) input.KeyDown(key);
    runtime->Frame(runtime->clock().fixedDeltaTime);
    if (key != KeyCode::None) input.KeyUp(key);
  }

  std::filesystem::path assets = std::filesystem::temp_directory_path() / ("cr-run-" + std::to_string(::getpid()));
  ScriptedInput input;
  InputModule inputModule{input};
  RunRecorder recorder{[this] { return static_cast<std::uint32_t>(runtime->clock().frameCount); }, 3};
  std::unique_ptr<Runtime> runtime;
};

/// Calls `atRender` in the middle of each frame, as a component would.
struct MidFrame : RuntimeModule {
  std::function<void()> atRender;
  void Render() override { atRender(); }
};

TEST_F(RunRecorderTest, TheRunStartsWithTheFrameAfterASceneLoadedAlone) {
  runtime->LoadScene("a");
  Frame();
  Frame();
  // Asked for during a frame, the load ends that frame; the run starts with the next.
  MidFrame loader;
  loader.atRender = [&] {
    if (runtime->clock().frameCount == 3) runtime->LoadScene("b");
  };
  runtime->AddModule(loader);
  Frame(KeyCode::A);
  for (int i = 0; i < 7; ++i) Frame(i == 3 ? KeyCode::D : KeyCode::None);

  const ReplayFile run = recorder.Run();
  EXPECT_EQ(run.scene, "b");
  ASSERT_EQ(run.frames.size(), 7u);
  EXPECT_EQ(recorder.frameCount(), 7);
  EXPECT_TRUE(run.frames[3].keys.WasPressed(KeyCode::D));
  EXPECT_FALSE(run.frames[0].keys.WasPressed(KeyCode::A));
  // Taken after the run's frames 3 and 6: frames 6 and 9 of the runtime.
  EXPECT_EQ(run.checksums, (std::vector<std::uint32_t>{6, 9}));
  EXPECT_EQ(run.checksumEvery, 3);
}

TEST_F(RunRecorderTest, AnAddedSceneDoesNotStartARun) {
  runtime->LoadScene("a");
  Frame();
  runtime->LoadScene("b", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(recorder.Run().scene, "a");
  EXPECT_EQ(recorder.Run().frames.size(), 2u);
}

TEST_F(RunRecorderTest, TheFrameUnderWayIsNotPartOfTheRunYet) {
  runtime->LoadScene("a");
  Frame();
  Frame();
  // What a component sees in the middle of a frame: the two frames played to their end.
  std::size_t seenMidFrame = 0;
  MidFrame probe;
  probe.atRender = [&] { seenMidFrame = recorder.Run().frames.size(); };
  runtime->AddModule(probe);
  Frame();
  EXPECT_EQ(seenMidFrame, 2u);
  EXPECT_EQ(recorder.Run().frames.size(), 3u);
}

TEST(RunRecorder, TheRecorderOfTheRunningGameIsTheOneAlive) {
  EXPECT_EQ(RunRecorder::Current(), nullptr);
  {
    RunRecorder recorder([] { return 0u; });
    EXPECT_EQ(RunRecorder::Current(), &recorder);
  }
  EXPECT_EQ(RunRecorder::Current(), nullptr);
}

}  // namespace
}  // namespace cr
