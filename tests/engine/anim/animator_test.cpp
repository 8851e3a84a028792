/*
 * Drives Animator state graphs through their parameters and checks which state is current, how far
 * it has played and what pose results. Make builds the graphs in code, and the last test reads one
 * from a scene file; both use clips that the fixture's constructor writes beforehand. A test sets
 * parameters and then calls Frames, because transitions are decided while a frame runs, not in the
 * setter. Idle holds x at 0 and Run holds it at 10, so the x position tells which state, or what
 * mix of the two, was applied.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace cr::testing {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

class AnimatorTest : public AnimTest {
 protected:
  // Jump does not loop and lasts 0.5 s, which is 30 frames, with its Ping at frame 15. Idle and
  // Run last 60 frames. The frame counts in the tests depend on these lengths.
  AnimatorTest() {
    WriteClip("Idle", R"({"loop": true, "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0]]}]})");
    WriteClip("Run", R"({"loop": true, "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 10]]}]})");
    WriteClip("Jump", R"({"length": 0.5, "events": [{"time": 0.25, "method": "Ping"}]})");
  }

  /// An animator made in code with the states Idle, Run and Jump (playing the clips of the same names).
  Animator& Make(std::vector<AnimatorParameter> parameters, std::vector<AnimatorTransition> transitions) {
    GameObject& o = GameObject::Create("Hero");
    o.AddComponent<Listener>();
    auto& animator = o.AddComponent<Animator>();
    animator.parameters = std::move(parameters);
    // A pair is the state's name, then its clip. No default state is given, so Idle must stay
    // first for the tests to start there.
    animator.states = {{"Idle", "Idle"}, {"Run", "Run"}, {"Jump", "Jump"}};
    animator.transitions = std::move(transitions);
    // The lists are filled in after the component was added, so Rebind makes the animator take up
    // the finished graph. Tests read the current state before running a frame.
    animator.Rebind();
    return animator;
  }
  // Fields not passed keep their defaults. Tests that need an exit time, a fade or the self rule
  // set it on the result before handing it to Make.
  static AnimatorTransition When(std::string from, std::string to, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
  }
  static float X(const Animator& animator) { return animator.transform().localPosition().x; }
  static const std::vector<std::string>& Calls(const Animator& animator) {
    return animator.GetComponent<Listener>()->calls;
  }
};

TEST_F(AnimatorTest, BoolsMoveBetweenStates) {
  Animator& animator = Make({{"isRunning", Type::Bool}}, {When("Idle", "Run", {{"isRunning", Mode::If}}),
                                                          When("Run", "Idle", {{"isRunning", Mode::IfNot}})});
  EXPECT_EQ(animator.currentStateName(), "Idle") << "the first state is the default";
  Frames(3);
  EXPECT_EQ(animator.currentStateName(), "Idle");

  animator.SetBool("isRunning", true);
  EXPECT_TRUE(animator.GetBool("isRunning"));
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Run");
  EXPECT_FLOAT_EQ(X(animator), 10.0f) << "the new state shows in the frame it is entered";
  // The frame that enters a state adds no time to it, so later counts start from the frame after
  // entry.
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
  Frames(3);
  EXPECT_EQ(animator.currentStateName(), "Run") << "a bool stays set";

  animator.SetBool("isRunning", false);
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(X(animator), 0.0f);
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionThatTakesIt) {
  // Without conditions, the exit time alone decides when this transition is taken.
  AnimatorTransition land = When("Jump", "Idle", {});
  land.hasExitTime = true;
  Animator& animator = Make({{"jump", Type::Trigger}}, {When("Idle", "Jump", {{"jump", Mode::If}}), land});

  animator.SetTrigger("jump");
  // Both calls fall between two frames, so no transition gets to see the trigger.
  animator.ResetTrigger("jump");
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Idle") << "a reset trigger is withdrawn";

  animator.SetTrigger("jump");
  EXPECT_TRUE(animator.GetBool("jump"));
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Jump");
  EXPECT_FALSE(animator.GetBool("jump")) << "used up";
  // With no time added on entry, this reaches 29/30 of the clip; one more frame gives 30/30 and
  // leaves.
  Frames(29);
  EXPECT_EQ(animator.currentStateName(), "Jump");
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Idle") << "the clip's end is exit time 1";
  Frames(40);
  EXPECT_EQ(animator.currentStateName(), "Idle") << "the trigger does not fire twice";
  EXPECT_EQ(Calls(animator), (std::vector<std::string>{"Ping"})) << "the state's clip called its event";
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndMayNotRestartTheirTarget) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "may restart" : "no restart");
    // A Bool keeps the condition true after the transition. A trigger would be used up by it, and
    // the two settings would then look the same.
    AnimatorTransition hurt = When("Any", "Jump", {{"hurt", Mode::If}});
    hurt.canTransitionToSelf = toSelf;
    Animator& animator =
        Make({{"run", Type::Bool}, {"hurt", Type::Bool}}, {When("Idle", "Run", {{"run", Mode::If}}), hurt});
    animator.SetBool("run", true);
    // Run has no transition of its own to Jump, so the later change has to come through Any.
    Frames(2);
    EXPECT_EQ(animator.currentStateName(), "Run");
    animator.SetBool("hurt", true);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    Frames(6);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    // When restarting is allowed, Jump is entered again on each of the 6 frames and stays at 0.
    // Otherwise it plays 6 of its 30 frames, which is 0.2.
    EXPECT_NEAR(animator.normalizedTime(), toSelf ? 0.0f : 6 / 30.0f, 1e-4f);
  }
}

TEST_F(AnimatorTest, ExitTimesWaitForTheirPointInTheLoop) {
  AnimatorTransition leave = When("Idle", "Run", {{"go", Mode::If}});
  leave.hasExitTime = true;
  leave.exitTime = 0.5f;
  Animator& animator = Make({{"go", Type::Bool}}, {leave});
  Frames(42);  // 0.7 of the loop: 0.5 has just gone by
  animator.SetBool("go", true);
  // Having passed 0.5 while the condition was false does not count later. 42 + 47 = 89 frames is
  // 1.483 loops, still short of 1.5, which the 90th frame reaches.
  Frames(47);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  Frames(1);  // 1.5: halfway through the second pass
  EXPECT_EQ(animator.currentStateName(), "Run");

  // A clip that ends holds its exit time from then on.
  AnimatorTransition land = When("Jump", "Idle", {{"go", Mode::If}});
  land.hasExitTime = true;
  Animator& jumper = Make({{"go", Type::Bool}}, {land});
  jumper.Play("Jump");
  // Twice the clip's 30 frames. Jump does not come round again, so waiting for another pass, as a
  // looping state does, would keep it here forever.
  Frames(60);
  EXPECT_EQ(jumper.currentStateName(), "Jump");
  jumper.SetBool("go", true);
  Frames(1);
  EXPECT_EQ(jumper.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ComparisonsTestNumbersAgainstTheirThreshold) {
  struct Case {
    Type type;
    float value;
    Mode mode;
    float threshold;
    bool taken;
  };
  // Greater and Less are strict, so 0.5 against 0.5 takes neither. 0.5 is exact in binary, so
  // these equal cases do not hang on rounding.
  const Case cases[] = {
      {Type::Float, 0.6f, Mode::Greater, 0.5f, true}, {Type::Float, 0.5f, Mode::Greater, 0.5f, false},
      {Type::Float, 0.4f, Mode::Less, 0.5f, true},    {Type::Float, 0.5f, Mode::Less, 0.5f, false},
      {Type::Int, 3, Mode::Equals, 3, true},          {Type::Int, 2, Mode::Equals, 3, false},
      {Type::Int, 2, Mode::NotEqual, 3, true},        {Type::Bool, 0, Mode::IfNot, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " " << c.value);
    Animator& animator = Make({{"p", c.type}}, {When("Idle", "Run", {{"p", c.mode, c.threshold}})});
    if (c.type == Type::Float) animator.SetFloat("p", c.value);
    if (c.type == Type::Int) animator.SetInteger("p", static_cast<int>(c.value));
    // The Bool case sets no value: IfNot has to hold for the parameter's default of false.
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), c.taken ? "Run" : "Idle");
  }
}

TEST_F(AnimatorTest, DefaultsAndUnknownNames) {
  // Defaults are given as numbers whatever the type. 2.6 read as an integer is 3, so it is rounded
  // rather than cut to 2, and 1 reads as true.
  Animator& animator = Make({{"speed", Type::Float, 0.5f}, {"lives", Type::Int, 2.6f}, {"alive", Type::Bool, 1}}, {});
  EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.5f);
  EXPECT_EQ(animator.GetInteger("lives"), 3);
  EXPECT_TRUE(animator.GetBool("alive"));

  // Three calls name flying but add one line, and Swim adds the other. Beyond the warning, an
  // unknown parameter reads as false and an unknown state leaves the current one in place.
  LogCapture log;
  animator.SetBool("flying", true);
  animator.SetTrigger("flying");
  EXPECT_FALSE(animator.GetBool("flying"));
  animator.Play("Swim");
  EXPECT_EQ(animator.currentStateName(), "Idle");
  ASSERT_EQ(log.Lines().size(), 2u) << "one warning per name";
  EXPECT_TRUE(log.Contains("no parameter named 'flying'"));
  EXPECT_TRUE(log.Contains("no state named 'Swim'"));
}

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoStates) {
  AnimatorTransition fade = When("Idle", "Run", {{"run", Mode::If}});
  fade.duration = 0.5f;
  Animator& animator = Make({{"run", Type::Bool}}, {fade});
  animator.SetBool("run", true);
  Frames(1);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.currentStateName(), "Idle") << "the state being left is still the current one";
  // The fade lasts 30 frames and its first frame added no time, so 15 more give equal weights: 0 *
  // 0.5 + 10 * 0.5 = 5.
  Frames(15);
  EXPECT_NEAR(X(animator), 5.0f, 1e-3f);
  Frames(15);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(animator.currentStateName(), "Run");
  EXPECT_FLOAT_EQ(X(animator), 10.0f);
  // Run's clock started with the fade, not at its end, so 30 of its 60 frames have gone by.
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-4f) << "the entered state kept its own time";
}

TEST_F(AnimatorTest, ReadsItsGraphFromASceneFile) {
  // States and clips have different names here, so a lookup that confused the two would fail.
  WriteAsset("scenes/Level.json", R"({"objects": [{"name": "Lever", "components": [{"type": "Listener"},
      {"type": "Animator", "fields": {
        "parameters": [{"name": "opened", "type": "Bool"}, {"name": "kick", "type": "Trigger"}],
        "states": [{"name": "Closed", "clip": "Idle"}, {"name": "Open", "clip": "Run", "speed": 2},
                   {"name": "Kicked", "clip": "Jump"}],
        "transitions": [
          {"from": "Closed", "to": "Open", "conditions": [{"parameter": "opened", "mode": "If"}]},
          {"from": "Any", "to": "Kicked", "conditions": [{"parameter": "kick", "mode": "If"}],
           "canTransitionToSelf": false}],
        "defaultState": "Closed"}}]}]})");
  runtime->LoadScene("Level");
  GameObject* lever = GameObject::Find("Lever");
  ASSERT_NE(lever, nullptr);
  auto* animator = lever->GetComponent<Animator>();
  EXPECT_EQ(animator->currentStateName(), "Closed");
  animator->SetBool("opened", true);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Open");
  Frames(15);
  // 15 frames are 0.25 s of game time, doubled to 0.5 s of a 1 s clip.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f) << "speed 2";
  lever->SendMessage("SetTrigger", std::string("kick"));
  // The first frame enters Kicked and the other 8 play 0.133 s, short of the event at 0.25 s. The
  // 7 frames that follow make 15, which is exactly 0.25 s.
  Frames(9);
  EXPECT_EQ(animator->currentStateName(), "Kicked");
  EXPECT_EQ(lever->GetComponent<Listener>()->calls, (std::vector<std::string>{}));
  Frames(7);
  EXPECT_EQ(lever->GetComponent<Listener>()->calls, (std::vector<std::string>{"Ping"}));
}

}  // namespace
}  // namespace cr::testing
