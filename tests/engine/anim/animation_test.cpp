/*
 * Plays Animation components over clips written as JSON text and checks what they do to objects
 * after an exact number of 1/60 s frames. A test writes its clip first, builds an object that
 * carries a Listener beside the Animation, calls Play, and then steps time with Frames, whose
 * optional second argument is a longer step in seconds. Curves are checked through the transforms
 * and fields they drive, events through the strings the Listener adds to its calls in firing
 * order. The last test lets a scene file create the objects, so playback begins without a Play
 * call.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/animation.h"
#include "engine/core/game_object.h"

namespace cr::testing {

// Records itself before stopping, so the call shows in the list although Stop is reached from
// inside the Animation's own step. Needs an Animation on the same object.
void Listener::Halt() {
  calls.push_back("Halt");
  GetComponent<Animation>()->Stop();
}

namespace {

class AnimationTest : public AnimTest {
 protected:
  /// An object with a Listener and an Animation of `clipName` that is started by hand.
  Animation& Animated(const std::string& clipName, GameObject** object = nullptr) {
    GameObject& o = GameObject::Create("Actor");
    o.AddComponent<Listener>();
    auto& animation = o.AddComponent<Animation>();
    // Set after the component is added, so adding it finds no clip to start and the tests call
    // Play themselves.
    animation.clip = clipName;
    if (object) *object = &o;
    return animation;
  }
  static std::vector<std::string>& Calls(const Animation& animation) {
    return animation.GetComponent<Listener>()->calls;
  }
};

// Wave gives no length and ends with its last key at 1 s. At frame 15 (0.25 s) x is a quarter of
// the way to 10, so 2.5, and the arm's scale is halfway to its key at 0.5 s, so 1.5. The integer
// field keeps a key's value until the next key: at 0.5 s it is 3, past the key at 0.4 but before
// the one at 0.8.
TEST_F(AnimationTest, SamplesTransformsActivityAndFieldsAtKeysAndBetween) {
  WriteClip("Wave", R"({"curves": [
      {"property": "localPosition.x", "keys": [[0, 0], [1, 10]]},
      {"property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
      {"path": "Arm", "property": "localScale.y", "keys": [[0, 1], [0.5, 2], [1, 2]]},
      {"path": "Arm/Light", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "Arm/Light", "property": "Tint.color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Arm/Light", "property": "Tint.glow", "keys": [[0, 0], [1, 4]]},
      {"path": "Arm/Light", "property": "Tint.frame", "keys": [[0, 0], [0.4, 3], [0.8, 7]]},
      {"path": "Arm/Light", "property": "Tint.offset.y", "keys": [[0, 0], [1, -2]]}]})");
  GameObject* actor = nullptr;
  Animation& animation = Animated("Wave", &actor);
  // Paths in the clip follow the names of children, so Arm and Light must be in place before Play
  // looks the targets up.
  GameObject& arm = GameObject::Create("Arm");
  arm.transform().SetParent(&actor->transform());
  GameObject& light = GameObject::Create("Light");
  light.transform().SetParent(&arm.transform());
  Tint& tint = light.AddComponent<Tint>();

  animation.Play();
  struct Sample {
    int frame;  // 60 a second
    float x, z, armY, alpha, glow, offsetY;
    int tintFrame;
    bool lightOn;
  };
  const Sample samples[] = {
      {15, 2.5f, 22.5f, 1.5f, 0.75f, 1.0f, -0.5f, 0, false}, {30, 5.0f, 45.0f, 2.0f, 0.5f, 2.0f, -1.0f, 3, true},
      {45, 7.5f, 67.5f, 2.0f, 0.25f, 3.0f, -1.5f, 3, true},  {60, 10.0f, 90.0f, 2.0f, 0.0f, 4.0f, -2.0f, 7, true},
      {90, 10.0f, 90.0f, 2.0f, 0.0f, 4.0f, -2.0f, 7, true},  // the last pose holds
  };
  int frame = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frame);
    // The table counts frames from the start, so the loop steps by the difference: 15 four times,
    // then 30.
    Frames(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(actor->transform().localPosition().x, s.x, 1e-3f);
    EXPECT_NEAR(actor->transform().localEulerAngles().z, s.z, 1e-2f);
    EXPECT_NEAR(arm.transform().localScale().y, s.armY, 1e-3f);
    EXPECT_EQ(light.activeSelf(), s.lightOn);
    EXPECT_NEAR(tint.color.a, s.alpha, 1e-3f);
    EXPECT_FLOAT_EQ(tint.color.r, 1.0f) << "other channels stay";
    EXPECT_NEAR(tint.glow, s.glow, 1e-3f);
    EXPECT_EQ(tint.frame, s.tintFrame) << "integers step";
    EXPECT_NEAR(tint.offset.y, s.offsetY, 1e-3f);
  }
  EXPECT_FALSE(animation.isPlaying()) << "a clip that does not loop ends";
}

TEST_F(AnimationTest, ALoopingClipWrapsAndMissingTargetsAreSkipped) {
  WriteClip("Spin", R"({"loop": true, "length": 1, "curves": [
      {"property": "localPosition.y", "keys": [[0, 0], [1, 4]]},
      {"path": "Nobody", "property": "localPosition.y", "keys": [[0, 1]]},
      {"property": "Tint.glow", "keys": [[0, 1]]}]})");
  LogCapture log;
  GameObject* actor = nullptr;
  Animation& animation = Animated("Spin", &actor);
  animation.Play();
  animation.Play();
  EXPECT_TRUE(log.Contains("Nobody: localPosition.y: no such object"));
  EXPECT_TRUE(log.Contains("Tint.glow: no Tint on Actor"));
  EXPECT_EQ(log.Lines().size(), 2u) << "each missing target is reported once";

  Frames(75);
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_NEAR(actor->transform().localPosition().y, 1.0f, 1e-3f) << "0.25 s into the second pass";
}

TEST_F(AnimationTest, EventsFireOnceEvenWhenAFrameJumpsPastThem) {
  WriteClip("Once", R"({"length": 1, "events": [
      {"time": 0, "method": "Ping"}, {"time": 0.5, "method": "Take", "argument": 2},
      {"time": 1, "method": "Take", "argument": 3}]})");
  Animation& animation = Animated("Once");
  animation.Play();
  Frames(1);
  EXPECT_EQ(Calls(animation), (std::vector<std::string>{"Ping"})) << "an event at 0 fires with the first step";
  // The clock goes from 1/60 s to about 0.32 s and then 0.62 s. No step lands on 0.5, so the event
  // has to be found from the interval crossed.
  Frames(1, 0.3);
  Frames(1, 0.3);  // passes 0.5 in one go
  EXPECT_EQ(Calls(animation), (std::vector<std::string>{"Ping", "Take 2"}));
  Frames(5, 0.3);
  EXPECT_EQ(Calls(animation), (std::vector<std::string>{"Ping", "Take 2", "Take 3"})) << "the end fires once";
  EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, ALoopingClipFiresItsEventsOncePerLoop) {
  WriteClip("Beat", R"({"loop": true, "length": 0.1, "events": [{"time": 0.05, "method": "Ping"}]})");
  Animation& animation = Animated("Beat");
  animation.Play();
  Frames(30);  // 0.5 s: passes 0.05, 0.15, ..., 0.45
  EXPECT_EQ(Calls(animation).size(), 5u);
  // From 0.5 s to about 0.83 s the step crosses 0.55, 0.65 and 0.75, so a frame longer than the
  // clip owes one call per pass: 5 + 3 = 8.
  Frames(1, 1.0 / 3);  // one frame over three more loops
  EXPECT_EQ(Calls(animation).size(), 8u);
}

// Two events share 0.2 s and are taken in listed order. Halt comes first, so the Ping at the same
// instant must be dropped along with the one at 0.5 s.
TEST_F(AnimationTest, AnEventThatStopsTheClipEndsThePass) {
  WriteClip("Halting", R"({"length": 1, "events": [{"time": 0.2, "method": "Halt"}, {"time": 0.2, "method": "Ping"},
      {"time": 0.5, "method": "Ping"}]})");
  Animation& animation = Animated("Halting");
  animation.Play();
  Frames(60);
  EXPECT_EQ(Calls(animation), (std::vector<std::string>{"Halt"}));
  EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, PlaysAutomaticallyFromAScene) {
  WriteClip("Rise", R"({"curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 6]]}],
      "events": [{"time": 0.5, "method": "Take", "argument": 5}]})");
  WriteAsset("scenes/Level.json", R"({"objects": [
      {"name": "Balloon", "components": [{"type": "Listener"}, {"type": "Animation", "fields": {"clip": "Rise"}}]},
      {"name": "Still", "components": [{"type": "Animation", "fields": {"clip": "Rise", "playAutomatically": false}}]}]})");
  runtime->LoadScene("Level");
  GameObject* balloon = GameObject::Find("Balloon");
  ASSERT_NE(balloon, nullptr);
  // Checked before a frame has run: loading the scene is enough to start the clip unless the file
  // sets playAutomatically to false.
  EXPECT_TRUE(balloon->GetComponent<Animation>()->isPlaying());
  EXPECT_FALSE(GameObject::Find("Still")->GetComponent<Animation>()->isPlaying());
  Frames(30);
  EXPECT_NEAR(balloon->transform().localPosition().y, 3.0f, 1e-3f);
  EXPECT_EQ(balloon->GetComponent<Listener>()->calls, (std::vector<std::string>{"Take 5"}));
}

}  // namespace
}  // namespace cr::testing
