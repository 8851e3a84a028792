/*
 * Drives InputFrameBuilder with raw events and checks the InputFrame that each Finish call
 * returns. Events gather between calls; Finish reports them and moves the state on, so a new touch
 * turns stationary, and one-frame lists such as pressed and released start empty again. What is
 * held, the axis values and the live touches carry over. The order of events and Finish calls is
 * therefore what each test is about.
 */
#include "engine/input/input_frame_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace cr {
namespace {

std::vector<TouchPhase> Phases(const InputFrame& frame) {
  std::vector<TouchPhase> phases;
  for (const Touch& t : frame.touches) phases.push_back(t.phase);
  return phases;
}

TEST(InputFrameBuilderTest, ATouchGoesThroughItsPhasesAcrossFrames) {
  InputFrameBuilder b;
  // The device's id 77 never shows up in a frame; the touch is reported as finger 0.
  b.TouchDown(77, {10, 20});
  InputFrame began = b.Finish();
  ASSERT_EQ(began.touches.size(), 1u);
  EXPECT_EQ(began.touches[0], (Touch{0, {10, 20}, {0, 0}, TouchPhase::Began}));

  EXPECT_EQ(b.Finish().touches[0], (Touch{0, {10, 20}, {0, 0}, TouchPhase::Stationary}));

  b.TouchMove(77, {13, 16});
  b.TouchMove(77, {15, 18});
  // The delta runs from the last reported position, (10, 20), to the newest, (15, 18). The two
  // steps (3, -4) and (2, 2) sum to (5, -2).
  EXPECT_EQ(b.Finish().touches[0], (Touch{0, {15, 18}, {5, -2}, TouchPhase::Moved})) << "moves add up within a frame";

  // The release brings a last movement of (1, 0). It is kept as the delta, but the phase is Ended
  // and not Moved.
  b.TouchUp(77, {16, 18});
  EXPECT_EQ(b.Finish().touches[0], (Touch{0, {16, 18}, {1, 0}, TouchPhase::Ended}));
  EXPECT_TRUE(b.Finish().touches.empty());
}

TEST(InputFrameBuilderTest, ATapInsideOneFrameStillBeginsThenEnds) {
  InputFrameBuilder b;
  b.TouchDown(5, {1, 1});
  // A touch has one phase per frame, so the end is held back until the next Finish. Otherwise code
  // that waits for Began would miss the tap.
  b.TouchUp(5, {1, 1});
  EXPECT_EQ(Phases(b.Finish()), std::vector<TouchPhase>{TouchPhase::Began});
  EXPECT_EQ(Phases(b.Finish()), std::vector<TouchPhase>{TouchPhase::Ended});
  EXPECT_TRUE(b.Finish().touches.empty());
}

TEST(InputFrameBuilderTest, FingersTakeTheLowestFreeNumber) {
  InputFrameBuilder b;
  b.TouchDown(900, {0, 0});
  b.TouchDown(901, {0, 0});
  b.Finish();
  b.TouchUp(900, {0, 0});
  // The number stays taken until the end has been reported, so one frame can't show finger 0 both
  // ending and beginning.
  b.Finish();  // finger 0 reports its end here
  b.TouchDown(902, {0, 0});
  const InputFrame frame = b.Finish();
  ASSERT_EQ(frame.touches.size(), 2u);
  // Touches are listed in the order they began, not by number: finger 1 is older and comes first.
  EXPECT_EQ(frame.touches[0].fingerId, 1);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(frame.touches[1].fingerId, 0) << "the freed number is taken again";
  EXPECT_EQ(frame.touches[1].phase, TouchPhase::Began);
}

TEST(InputFrameBuilderTest, TheLeftMouseButtonActsAsATouch) {
  InputFrameBuilder b;
  // The position is remembered without a button held, and gives the touch its starting point.
  b.MouseMove({30, 40});
  b.MouseDown(0);
  b.MouseDown(1);  // other buttons make no touch
  InputFrame down = b.Finish();
  ASSERT_EQ(down.touches.size(), 1u);
  EXPECT_EQ(down.touches[0], (Touch{Touch::kMouseFingerId, {30, 40}, {0, 0}, TouchPhase::Began}));
  EXPECT_EQ(down.mouseButtons.pressed, (std::vector<int>{0, 1}));

  b.MouseMove({35, 40});
  EXPECT_EQ(b.Finish().touches[0], (Touch{Touch::kMouseFingerId, {35, 40}, {5, 0}, TouchPhase::Moved}));
  b.MouseUp(0);
  InputFrame up = b.Finish();
  EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(up.mouseButtons.released, std::vector<int>{0});
  // The two buttons are tracked separately: letting go of the left one ends the touch and leaves
  // button 1 held.
  EXPECT_EQ(up.mouseButtons.held, std::vector<int>{1});
  b.MouseMove({50, 50});
  EXPECT_TRUE(b.Finish().touches.empty()) << "moving without the button touches nothing";
}

TEST(InputFrameBuilderTest, KeysGoDownForOneFrameAndTapsShowInBothLists) {
  InputFrameBuilder b;
  b.KeyDown(KeyCode::Space);
  b.KeyDown(KeyCode::A);
  b.KeyDown(KeyCode::A);  // auto-repeat
  InputFrame first = b.Finish();
  // The list is sorted by key, not by time: A comes before Space although Space went down first.
  // The repeated A appears once.
  EXPECT_EQ(first.keys.held, (std::vector<KeyCode>{KeyCode::A, KeyCode::Space}));
  EXPECT_EQ(first.keys.pressed, first.keys.held);
  InputFrame second = b.Finish();
  EXPECT_EQ(second.keys.held, first.keys.held);
  EXPECT_TRUE(second.keys.pressed.empty());

  b.KeyDown(KeyCode::Escape);
  b.KeyUp(KeyCode::Escape);
  b.KeyUp(KeyCode::Return);  // never held: ignored
  // The key went down and up between two frames. It is in both the pressed and released lists but
  // not held, so a quick tap isn't lost.
  InputFrame tap = b.Finish();
  EXPECT_TRUE(tap.keys.WasPressed(KeyCode::Escape));
  EXPECT_TRUE(tap.keys.WasReleased(KeyCode::Escape));
  EXPECT_FALSE(tap.keys.IsHeld(KeyCode::Escape));
  EXPECT_FALSE(tap.keys.WasReleased(KeyCode::Return));
}

TEST(InputFrameBuilderTest, LosingFocusCancelsTouchesAndLetsGoOfEverything) {
  InputFrameBuilder b;
  b.TouchDown(1, {5, 5});
  b.KeyDown(KeyCode::RightArrow);
  b.GamepadDown(GamepadButton::A);
  b.MouseDown(0);
  b.Finish();
  // No up events can be expected while another window has the focus, so held input is released
  // here. Without that, keys would seem stuck.
  b.FocusChanged(false);
  InputFrame lost = b.Finish();
  EXPECT_EQ(lost.focusChange, FocusChange::Lost);
  // Two entries: the finger and the touch made by the left mouse button. Both are cancelled, not
  // ended, so they don't look like finished taps.
  EXPECT_EQ(Phases(lost), (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Canceled}));
  EXPECT_TRUE(lost.keys.held.empty());
  EXPECT_TRUE(lost.keys.WasReleased(KeyCode::RightArrow));
  EXPECT_TRUE(lost.gamepadButtons.WasReleased(GamepadButton::A));
  EXPECT_TRUE(lost.mouseButtons.held.empty());

  b.FocusChanged(true);
  InputFrame gained = b.Finish();
  EXPECT_EQ(gained.focusChange, FocusChange::Gained);
  // Getting the focus back restores nothing; a touch has to begin anew.
  EXPECT_TRUE(gained.touches.empty());
  EXPECT_EQ(b.Finish().focusChange, FocusChange::None) << "a change is reported once";
}

TEST(InputFrameBuilderTest, AxesHoldTheirLastValueAndFramesCompareByValue) {
  // Two builders get identical calls, so their frames must be equal. Comparing by value is what
  // lets a recording be checked against its playback.
  InputFrameBuilder a, b;
  for (InputFrameBuilder* builder : {&a, &b}) {
    builder->GamepadAxisMoved(GamepadAxis::LeftY, 0.25f);
    // The newer value replaces the older one within a frame; axis values don't add up as touch
    // moves do.
    builder->GamepadAxisMoved(GamepadAxis::LeftY, -0.5f);
    builder->TouchDown(3, {1, 2});
    builder->SetTouchSupport(true, true);
  }
  const InputFrame fa = a.Finish();
  EXPECT_EQ(fa.gamepadAxes[static_cast<int>(GamepadAxis::LeftY)], -0.5f);
  EXPECT_TRUE(fa.touchSupported);
  EXPECT_EQ(fa, b.Finish());
  EXPECT_NE(a.Finish(), fa) << "the touch is stationary now";
}

}  // namespace
}  // namespace cr
