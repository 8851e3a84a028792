/*
 * Turns key codes and pad inputs into names and back, and checks that each round trip ends where
 * it began. A name that matches nothing gives an empty optional instead of some default. Labels
 * are a separate text, which need not equal the name.
 */
#include "engine/input/input_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cr {
namespace {

// Settings files keep keys by name: every key has one of its own, read back in any case.
TEST(InputNames, EveryKeyHasANameOfItsOwnThatReadsBack) {
  std::set<std::string> seen;
  // Codes must run without a gap up to kLastKeyCode, since one without a name fails below. None is
  // left out because its name is empty.
  for (int code = 1; code <= static_cast<int>(kLastKeyCode); ++code) {
    const auto key = static_cast<KeyCode>(code);
    const std::string name(KeyName(key));
    ASSERT_FALSE(name.empty()) << "key " << code;
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    // Reading ignores case, so two names that differ in case alone would collide here although the
    // set accepts both.
    EXPECT_EQ(KeyNamed(name), key) << name;
  }
  EXPECT_EQ(KeyNamed("right"), KeyCode::RightArrow);
  EXPECT_EQ(KeyNamed("KEYPAD5"), KeyCode::Keypad5);
  EXPECT_EQ(KeyNamed("Alpha1"), std::nullopt) << "digits are named as they are written";
  EXPECT_EQ(KeyNamed("1"), KeyCode::Alpha1);
  EXPECT_EQ(KeyNamed(""), std::nullopt);
  EXPECT_EQ(KeyNamed("Banana"), std::nullopt);
  EXPECT_EQ(KeyName(KeyCode::None), "");
}

TEST(InputNames, PadButtonsAndTriggersHaveNames) {
  // Relies on DPadRight being the last button: one added after it would go unchecked.
  for (int code = 0; code <= static_cast<int>(GamepadButton::DPadRight); ++code) {
    const PadInput button = PadInput::Button(static_cast<GamepadButton>(code));
    EXPECT_EQ(PadInputNamed(PadInputName(button)), button) << PadInputName(button);
  }
  EXPECT_EQ(PadInputName(PadInput::Trigger(GamepadAxis::RightTrigger)), "RightTrigger");
  EXPECT_EQ(PadInputNamed("lefttrigger"), PadInput::Trigger(GamepadAxis::LeftTrigger));
  EXPECT_EQ(PadInputNamed("Start"), PadInput::Button(GamepadButton::Start));
  EXPECT_EQ(PadInputNamed("LeftX"), std::nullopt) << "sticks are not bound";
  EXPECT_EQ(PadInputLabel(PadInput::Trigger(GamepadAxis::RightTrigger)), "RT");
  EXPECT_EQ(PadInputLabel(PadInput::Button(GamepadButton::LeftShoulder)), "LB");
}

// With no keyboard layout loaded (no video), SDL labels the keys as a US keyboard does.
TEST(InputNames, KeysAreLabelledAsTheLayoutLabelsThem) {
  EXPECT_EQ(KeyLabel(KeyCode::A), "A");
  EXPECT_EQ(KeyLabel(KeyCode::RightArrow), "Right");
  EXPECT_EQ(KeyLabel(KeyCode::Space), "Space");
}

}  // namespace
}  // namespace cr
