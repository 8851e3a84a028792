/*
 * Feeds hand-built InputFrames to the static Input queries and checks what they read back. A test
 * fills a frame, passes it to Input::Inject and then asks the getters about it. The injected frame
 * is shared by the whole process and a new Inject replaces it, so tests must inject before they
 * query.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cr {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Runs after each test in the fixture, so keys left held by its last frame don't show up in
  // whichever test runs next.
  ~InputTest() override { Input::Inject({}); }
};

// Nothing is derived from the three lists: a key that has just gone down must be given in both
// held and pressed.
InputFrame WithKeys(std::vector<KeyCode> held, std::vector<KeyCode> pressed, std::vector<KeyCode> released) {
  InputFrame frame;
  frame.keys = {std::move(held), std::move(pressed), std::move(released)};
  return frame;
}

InputFrame WithPad(std::vector<GamepadButton> held, std::vector<GamepadButton> pressed) {
  InputFrame frame;
  frame.gamepadButtons = {std::move(held), std::move(pressed), {}};
  return frame;
}

TEST_F(InputTest, VirtualButtonsReadTheirKeysAndPadButtons) {
  struct Case {
    std::string label;
    InputFrame frame;
    const char* name;
    bool held, down, up;
  };
  const Case cases[] = {
      {"Escape goes down", WithKeys({KeyCode::Escape}, {KeyCode::Escape}, {}), "Cancel", true, true, false},
      {"Escape held on", WithKeys({KeyCode::Escape}, {}, {}), "Cancel", true, false, false},
      {"Escape let go", WithKeys({}, {}, {KeyCode::Escape}), "Cancel", false, false, true},
      {"pad B", WithPad({GamepadButton::B}, {GamepadButton::B}), "Cancel", true, true, false},
      {"pad Back", WithPad({GamepadButton::Back}, {GamepadButton::Back}), "Cancel", true, true, false},
      {"Return", WithKeys({KeyCode::Return}, {KeyCode::Return}, {}), "Submit", true, true, false},
      {"keypad Enter", WithKeys({KeyCode::KeypadEnter}, {}, {}), "Submit", true, false, false},
      {"pad A", WithPad({GamepadButton::A}, {GamepadButton::A}), "Submit", true, true, false},
      {"Escape is no Submit", WithKeys({KeyCode::Escape}, {KeyCode::Escape}, {}), "Submit", false, false, false},
      {"unknown name", WithKeys({KeyCode::Return}, {KeyCode::Return}, {}), "Jump", false, false, false},
  };
  for (const Case& c : cases) {
    Input::Inject(c.frame);
    EXPECT_EQ(Input::GetButton(c.name), c.held) << c.label;
    EXPECT_EQ(Input::GetButtonDown(c.name), c.down) << c.label;
    EXPECT_EQ(Input::GetButtonUp(c.name), c.up) << c.label;
  }
}

TEST_F(InputTest, AnyKeyCountsKeysMouseAndPadButtons) {
  Input::Inject({});
  EXPECT_FALSE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());

  InputFrame mouse;
  mouse.mouseButtons = {{1}, {1}, {}};
  Input::Inject(mouse);
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Start is in held but not in pressed, so the two queries must differ: anyKey looks at what is
  // held, anyKeyDown at what is new.
  Input::Inject(WithPad({GamepadButton::Start}, {}));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());

  Input::Inject(WithKeys({}, {}, {KeyCode::Q}));
  EXPECT_FALSE(Input::anyKey()) << "a key let go is no longer held";
}

TEST_F(InputTest, TouchesAreReadByIndexAndOutOfRangeReadsCanceled) {
  InputFrame frame;
  // The finger ids 4 and -1 sit at indices 0 and 1, so GetTouch(1) returning id -1 proves that the
  // argument is a position in the list, not a finger id.
  frame.touches = {{4, {1, 2}, {0, 0}, TouchPhase::Began}, {-1, {5, 6}, {1, 1}, TouchPhase::Moved}};
  Input::Inject(frame);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(1, 1));
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Canceled);
  // -1 is a finger id in this frame, yet as an index it is out of range.
  EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace cr
