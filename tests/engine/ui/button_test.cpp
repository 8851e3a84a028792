/*
 * Drives buttons with scripted touches and mouse input and checks the notes they leave in a
 * journal. Effects are looked at after Frame has run, so the order of script calls and frames is
 * part of what is tested. A tap on a usable button notes press, release and click in that order;
 * the tests vary what breaks or redirects this, such as leaving the button, losing focus or an
 * image on top. The journal keeps growing, so an expected list covers the whole test unless the
 * notes are cleared.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace cr::testing {
namespace {

using Notes = std::vector<std::string>;

// The two buttons stand apart, at x 30 and x 170, which leaves points such as (100, 80) that
// belong to neither. The base class is built first, so MakeButton can be used in the initialisers.
class ButtonTest : public UiTest {
 protected:
  ButtonTest() : gas(MakeButton("gas", {30, 30})), brake(MakeButton("brake", {170, 30})) {}
  Button& gas;
  Button& brake;
};

TEST_F(ButtonTest, ATapPressesReleasesAndClicks) {
  script.TouchDown(1, {35, 25});
  Frame();
  EXPECT_EQ(journal->notes, Notes{"gas.press"});
  EXPECT_EQ(gas.pressCount(), 1);
  EXPECT_EQ(gas.StateColor(), gas.pressedColor);
  Frame();
  EXPECT_EQ(journal->notes, Notes{"gas.press"}) << "holding sends nothing more";
  script.TouchUp(1, {35, 25});
  Frame();
  EXPECT_EQ(journal->notes, (Notes{"gas.press", "gas.release", "gas.click"}));
  EXPECT_EQ(gas.pressCount(), 0);
}

TEST_F(ButtonTest, TwoFingersHoldTwoButtonsAtOnce) {
  script.TouchDown(10, {30, 30});
  script.TouchDown(11, {170, 30});
  Frame();
  EXPECT_EQ(journal->notes, (Notes{"gas.press", "brake.press"}));
  // Presses are followed per finger and counted per button, so lifting finger 11 ends the brake's
  // press and no other.
  script.TouchUp(11, {170, 30});
  Frame();
  EXPECT_EQ(journal->notes, (Notes{"gas.press", "brake.press", "brake.release", "brake.click"}));
  EXPECT_EQ(gas.pressCount(), 1) << "the other finger still holds the gas";
  // A small move that stays on the button must not spoil the click.
  script.TouchMove(10, {32, 31});
  Frame();
  script.TouchUp(10, {32, 31});
  Frame();
  EXPECT_EQ(journal->notes.back(), "gas.click");
  EXPECT_EQ(gas.pressCount(), 0);
}

TEST_F(ButtonTest, ReleasesWithoutAClickWhenTheTouchLeavesOrIsCancelled) {
  struct Case {
    const char* label;
    bool cancel;
    Vec2 liftAt;
  };
  // A click needs the finger to lift on the button where it went down. The second case also shows
  // that brake, reached only by a drag, gets no press or click of its own.
  const Case cases[] = {
      {"dragged off into empty space", false, {100, 80}},
      {"dragged onto another button", false, {170, 30}},
      {"cancelled by losing focus", true, {30, 30}},
  };
  for (const Case& c : cases) {
    // The cases share one journal, so the notes of the case before would otherwise be counted
    // again.
    journal->notes.clear();
    script.TouchDown(1, {30, 30});
    Frame();
    script.TouchMove(1, c.liftAt);
    Frame();
    if (c.cancel) {
      // This branch scripts no TouchUp: losing focus has to end the press by itself. Focus returns
      // before the last frame, and that must not add a click.
      script.FocusChanged(false);
      Frame();
      script.FocusChanged(true);
    } else {
      script.TouchUp(1, c.liftAt);
    }
    Frame();
    EXPECT_EQ(journal->notes, (Notes{"gas.press", "gas.release"})) << c.label;
    EXPECT_EQ(gas.pressCount(), 0) << c.label;
  }
}

TEST_F(ButtonTest, DraggingBackOntoTheButtonStillClicks) {
  script.TouchDown(1, {30, 30});
  Frame();
  script.TouchMove(1, {100, 80});
  Frame();
  script.TouchMove(1, {40, 40});
  Frame();
  script.TouchUp(1, {40, 40});
  Frame();
  // One press and one release cover the whole trip, so leaving and coming back sends nothing
  // extra.
  EXPECT_EQ(journal->notes, (Notes{"gas.press", "gas.release", "gas.click"}));
}

TEST_F(ButtonTest, TheMouseClicksLikeATouch) {
  script.MouseMove({170, 30});
  script.MouseDown(0);
  Frame();
  script.MouseUp(0);
  Frame();
  EXPECT_EQ(journal->notes, (Notes{"brake.press", "brake.release", "brake.click"}));
}

TEST_F(ButtonTest, WhatLiesOnTopDecidesWhoGetsTheTouch) {
  // A panel over the gas button, like a pause menu over the controls.
  GameObject& panel = MakeObject("Panel", &canvas->gameObject());
  Image& cover = panel.AddComponent<Image>();
  cover.sizeDelta = {200, 100};
  // Anchors and pivot at (0, 0) put the panel's corner in the canvas corner. At 200 by 100 it
  // covers the gas button at (30, 30).
  cover.anchorMin = cover.anchorMax = {0, 0};
  cover.pivot = {0, 0};
  cover.color.a = 0;  // even an invisible image catches touches
  Tap({30, 30});
  EXPECT_TRUE(journal->notes.empty());
  // (100, 50) lies on no button, so only the panel can make this true.
  EXPECT_TRUE(EventSystem::IsPointerOverUi({100, 50}));

  cover.raycastTarget = false;
  EXPECT_FALSE(EventSystem::IsPointerOverUi({100, 50}));
  Tap({30, 30});
  EXPECT_EQ(journal->notes, (Notes{"gas.press", "gas.release", "gas.click"})) << "a picture that lets touches through";

  journal->notes.clear();
  panel.SetActive(false);
  cover.raycastTarget = true;
  // Now two buttons share one place, and the one made later takes the tap.
  Button& onTop = MakeButton("top", {30, 30});
  Tap({30, 30});
  EXPECT_EQ(journal->notes, (Notes{"top.press", "top.release", "top.click"})) << "later siblings are on top";
  onTop.gameObject().SetActive(false);
}

TEST_F(ButtonTest, ATouchOnAButtonsChildGoesToTheButton) {
  GameObject& label = MakeObject("Icon", &gas.gameObject());
  // The icon can be hit but has no button of its own, so the touch is passed up to its parent.
  Image& icon = label.AddComponent<Image>();
  icon.sizeDelta = {10, 10};
  Tap({30, 30});
  EXPECT_EQ(journal->notes, (Notes{"gas.press", "gas.release", "gas.click"}));
}

TEST_F(ButtonTest, ANonInteractableButtonBlocksButSendsNothing) {
  gas.interactable = false;
  EXPECT_EQ(gas.StateColor(), gas.disabledColor);
  Tap({30, 30});
  EXPECT_TRUE(journal->notes.empty());
  EXPECT_TRUE(EventSystem::IsPointerOverUi({30, 30}));
  EXPECT_FALSE(EventSystem::IsPointerOverUi({100, 30}));
}

TEST_F(ButtonTest, HiddenButtonsAreNotTouched) {
  gas.gameObject().SetActive(false);
  brake.SetEnabled(false);
  brake.GetComponent<Image>()->raycastTarget = false;
  Tap({30, 30});
  Tap({170, 30});
  EXPECT_TRUE(journal->notes.empty());
  canvas->SetEnabled(false);
  brake.SetEnabled(true);
  Tap({170, 30});
  EXPECT_TRUE(journal->notes.empty()) << "a disabled canvas takes no touches";
}

TEST_F(ButtonTest, TouchesLeaveTheSelectionWhereTheKeysPutIt) {
  events->SetSelectedGameObject(&gas.gameObject());
  Tap({170, 30});
  EXPECT_EQ(events->currentSelectedGameObject(), &gas.gameObject()) << "a touch on another button";
  Tap({100, 80});
  EXPECT_EQ(events->currentSelectedGameObject(), &gas.gameObject()) << "a touch on nothing";
  // gas was never touched yet shows the selected colour, while brake was tapped and is back to
  // normal.
  EXPECT_EQ(gas.StateColor(), gas.selectedColor);
  EXPECT_EQ(brake.StateColor(), brake.normalColor);
}

TEST_F(ButtonTest, BindingsCallRegisteredMethodsByNameWithTheirArgument) {
  // Component and method are given as text, so renaming a registered method does not stop this
  // from compiling but does break the call. The arguments differ in type, an int and a string.
  gas.onClick = {{&journal->gameObject(), "Journal", "TakeLevel", 5},
                 {&journal->gameObject(), "", "Note", std::string("to every component")}};
  Tap({30, 30});
  EXPECT_EQ(journal->levels, std::vector<int>{5});
  EXPECT_EQ(journal->notes.back(), "to every component");
}

}  // namespace
}  // namespace cr::testing
