/*
 * Follows scenes through the runtime: loading alone or additively, unloading, failing to load, and
 * spawning templates. The fixture writes small scene files whose Probes carry labels, and the
 * labels become the prefixes of journal entries, so a test can ask which callbacks ran for which
 * scene. Calls made outside a frame take effect before they return, while those made from OnUpdate
 * wait until the frame is over.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace cr::testing {
namespace {

class ScenesTest : public CoreTest {
 protected:
  ScenesTest() {
    WriteAsset("scenes/Level.json", R"({"objects": [{"name": "GameController", "tag": "GameController",
      "components": [{"type": "Probe", "fields": {"label": "level"}}]}]})");
    WriteAsset("scenes/Level_details.json", R"({"objects": [{"name": "Decor",
      "components": [{"type": "Probe", "fields": {"label": "decor"}}]}]})");
    WriteAsset("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  }
};

class Survivor : public Component {
 public:
  // Marks its own object as soon as it is created, before a later single load could remove it.
  void OnCreate() override { DontDestroyOnLoad(gameObject()); }
};

TEST_F(ScenesTest, SingleLoadsReplaceScenesButKeepSurvivors) {
  GameObject::Create("Shared").AddComponent<Survivor>();
  runtime->LoadScene("Level");
  runtime->LoadScene("Level_details", LoadSceneMode::Additive);
  // Only the two loaded scenes count; the survivor adds none. The additive load also leaves Level
  // as the active scene.
  EXPECT_EQ(runtime->SceneCount(), 2);
  EXPECT_EQ(runtime->ActiveSceneName(), "Level");
  EXPECT_NE(GameObject::Find("Decor"), nullptr);

  runtime->LoadScene("Menu");
  EXPECT_EQ(runtime->SceneCount(), 1);
  EXPECT_EQ(runtime->ActiveSceneName(), "Menu");
  EXPECT_EQ(GameObject::Find("GameController"), nullptr);
  EXPECT_EQ(GameObject::Find("Decor"), nullptr);
  EXPECT_NE(GameObject::Find("Shared"), nullptr);
  EXPECT_EQ(Entries("level.OnDestroy").size(), 1u);
}

TEST_F(ScenesTest, LoadsRequestedDuringAFrameHappenAtItsEnd) {
  class Loader : public Component {
   public:
    bool stillHere = false;
    void OnUpdate() override {
      // Without this guard the second frame below would request Level again.
      if (Time::frameCount() != 1) return;
      Runtime::Current().LoadScene("Level", LoadSceneMode::Additive);
      // Looks straight after the request: the scene's object must not exist yet, or objects would
      // appear in the middle of an update pass.
      stillHere = GameObject::Find("GameController") == nullptr;
    }
  };
  auto& loader = GameObject::Create("loader").AddComponent<Loader>();
  runtime->Frame(1.0 / 60);
  EXPECT_TRUE(loader.stillHere);
  EXPECT_NE(GameObject::Find("GameController"), nullptr);
  // By the end of the requesting frame the new component has been created and enabled, but OnStart
  // waits for the next frame.
  EXPECT_EQ(Entries("level."), (std::vector<std::string>{"level.OnCreate", "level.OnEnable"}));
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Entries("level.OnStart").size(), 1u);
}

TEST_F(ScenesTest, TimeSinceLevelLoadResetsOnSingleLoadsOnly) {
  runtime->LoadScene("Level");
  runtime->RunFrames(30);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-5f);
  runtime->LoadScene("Level_details", LoadSceneMode::Additive);
  runtime->RunFrames(30);
  // 30 frames at 60 per second make 0.5 s. The additive load doesn't restart the clock, so 30 more
  // give 1.0.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-5f);
  runtime->LoadScene("Menu");
  runtime->RunFrames(6);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-5f);
  // The single load restarts only the level clock: 6 frames give 0.1 there, while total time
  // covers all 66 frames, or 1.1 s.
  EXPECT_NEAR(Time::time(), 1.1f, 1e-5f);
}

TEST_F(ScenesTest, UnloadingIsAsynchronousAndLeavesTheOthers) {
  runtime->LoadScene("Level");
  runtime->LoadScene("Level_details", LoadSceneMode::Additive);
  class Unloader : public Component {
   public:
    AsyncSignalPtr done;
    void OnUpdate() override {
      // The stored signal doubles as a flag, so the unload is requested once.
      if (!done) done = Runtime::Current().UnloadSceneAsync("Level_details");
    }
  };
  auto& unloader = GameObject::Create("unloader").AddComponent<Unloader>();
  runtime->Frame(1.0 / 60);
  ASSERT_TRUE(unloader.done);
  EXPECT_TRUE(unloader.done->IsDone());
  EXPECT_EQ(runtime->SceneCount(), 1);
  EXPECT_EQ(GameObject::Find("Decor"), nullptr);
  EXPECT_NE(GameObject::Find("GameController"), nullptr);
}

TEST_F(ScenesTest, ABadOrMissingSceneChangesNothing) {
  LogCapture log;
  runtime->LoadScene("Level");
  // Three ways to fail: an unknown component, a file that isn't there, and a name that is refused.
  // Each is logged, and Level stays loaded.
  WriteAsset("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  runtime->LoadScene("Broken");
  runtime->LoadScene("Absent");
  runtime->LoadScene("../escape");
  EXPECT_EQ(runtime->ActiveSceneName(), "Level");
  EXPECT_NE(GameObject::Find("GameController"), nullptr);
  EXPECT_TRUE(log.Contains("Broken.json"));
  EXPECT_TRUE(log.Contains("Absent.json"));
  EXPECT_TRUE(log.Contains("invalid scene name"));
}

TEST_F(ScenesTest, TemplatesSpawnAtAPositionAndRotation) {
  WriteAsset("templates/Meteors/Meteor.json", R"({"objects": [{"name": "Meteor", "children": [{"name": "Tail"}]}]})");
  GameObject* meteor = runtime->Spawn("Meteors/Meteor", {3, 4, 0}, Quat(0, 0, 0, 1));
  ASSERT_NE(meteor, nullptr);
  EXPECT_EQ(meteor->transform().position(), Vec3(3, 4, 0));
  ASSERT_EQ(meteor->transform().childCount(), 1);
  // Quat takes w first, so (0, 0, 0, 1) is a half turn about z. The child inherits it and its up
  // vector points down.
  EXPECT_NEAR(meteor->transform().GetChild(0).up().y, -1, 1e-5);
  EXPECT_NE(runtime->Spawn("Meteors/Meteor", {0, 0, 0}), meteor);
  // Two spawns of a parent and child make four objects without a tag of their own.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 4u);
}

}  // namespace
}  // namespace cr::testing
