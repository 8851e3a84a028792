/*
 * Checks how the EventSystem moves a selection with keys and gamepad, submits to the selected
 * button and delivers touches. Navigation goes by the buttons' places on screen, so the
 * coordinates in the fixture decide the expected results. Selection and touch are separate paths:
 * keys move the selection and Submit clicks it, while a tap clicks without selecting. Several
 * systems can exist, but only the current one acts. The tests read the outcome from the selection,
 * the journal's notes and levels, or a playing sound.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace cr::testing {
namespace {

using Notes = std::vector<std::string>;

/// Three buttons in a row along the bottom and one above the middle, like a results screen.
class EventSystemTest : public UiTest {
 protected:
  // The row stands at y 20 with x 40, 100 and 160. The title at (110, 90) is a little right of the
  // middle, so retry is 10 away from it sideways and next is 50.
  EventSystemTest()
      : missions(MakeButton("missions", {40, 20})),
        retry(MakeButton("retry", {100, 20})),
        next(MakeButton("next", {160, 20})),
        title(MakeButton("title", {110, 90})) {}

  // The key goes down in one frame and up in another, so pressing the same key again counts as a
  // new press.
  void Press(KeyCode key) {
    script.KeyDown(key);
    Frame();
    script.KeyUp(key);
    Frame();
  }
  GameObject* Selected() const { return events->currentSelectedGameObject(); }

  Button& missions;
  Button& retry;
  Button& next;
  Button& title;
};

TEST_F(EventSystemTest, ArrowKeysMoveTheSelectionToTheNearestButtonThatWay) {
  events->SetSelectedGameObject(&missions.gameObject());
  struct Step {
    KeyCode key;
    Button* expected;
  };
  // The steps form one walk, each starting where the last one ended. From next, title is the only
  // button above; from title, retry at x 100 is nearer than next at 160 or missions at 40.
  const Step steps[] = {
      {KeyCode::RightArrow, &retry},
      {KeyCode::RightArrow, &next},
      {KeyCode::RightArrow, &next} /* nothing further */,
      {KeyCode::UpArrow, &title},
      {KeyCode::DownArrow, &retry} /* the nearest below */,
      {KeyCode::LeftArrow, &missions},
  };
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(Selected(), &step.expected->gameObject()) << "after key " << static_cast<int>(step.key);
  }
}

TEST_F(EventSystemTest, TheDPadNavigatesAndSkipsButtonsThatCannotBeUsed) {
  events->firstSelected = &missions.gameObject();
  events->SetSelectedGameObject(&missions.gameObject());
  // With retry off, moving right from x 40 passes x 100 and ends on next at x 160.
  retry.interactable = false;
  script.GamepadDown(GamepadButton::DPadRight);
  Frame();
  EXPECT_EQ(Selected(), &next.gameObject());
  script.GamepadUp(GamepadButton::DPadRight);
  // The selection still points at next, which is now inactive and gives no place to move from.
  next.gameObject().SetActive(false);
  Press(KeyCode::LeftArrow);
  EXPECT_EQ(Selected(), &missions.gameObject()) << "from an inactive selection, navigation starts at firstSelected";
}

TEST_F(EventSystemTest, SubmitClicksTheSelectedButtonOnly) {
  Press(KeyCode::Return);
  EXPECT_TRUE(journal->notes.empty()) << "nothing selected";
  events->SetSelectedGameObject(&retry.gameObject());
  Press(KeyCode::Return);
  EXPECT_EQ(journal->notes, Notes{"retry.click"}) << "Submit clicks without pressing";
  script.GamepadDown(GamepadButton::A);
  // The button is still held here, so the click comes from A going down and not from its release.
  Frame();
  EXPECT_EQ(journal->notes, (Notes{"retry.click", "retry.click"}));
  script.GamepadUp(GamepadButton::A);
  retry.interactable = false;
  Press(KeyCode::Space);
  EXPECT_EQ(journal->notes.size(), 2u) << "a disabled button ignores Submit";
}

TEST_F(EventSystemTest, EveryPressAndSubmitOfAUsableButtonClicks) {
  AudioDevice::UseNullBackend();
  auto& click = MakeObject("Click").AddComponent<AudioSource>();
  // Two seconds, so that it is still playing when looked at.
  click.SetClip(std::make_shared<AudioClip>("click", std::vector<std::int16_t>(2000), 1, 1000));
  events->pressSound = &click;
  struct Case {
    const char* what;
    std::function<void()> act;
    bool clicks;
  };
  const Case cases[] = {
      {"a touch on a button",
       [&] {
         Tap({40, 20});
       },
       true},
      {"a touch beside every button",
       [&] {
         Tap({250, 150});
       },
       false},
      {"Submit on the selected button",
       [&] {
         events->SetSelectedGameObject(&retry.gameObject());
         Press(KeyCode::Return);
       },
       true},
      {"a touch on a button that is off",
       [&] {
         next.interactable = false;
         Tap({160, 20});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clip outlasts a case, so without Stop the sound of an earlier case would be taken for
    // this one's.
    click.Stop();
    c.act();
    EXPECT_EQ(click.isPlaying(), c.clicks);
  }
}

TEST_F(EventSystemTest, FirstSelectedIsChosenAtStartAndWhenNothingIsSelected) {
  GameObject& other = MakeObject("Other");
  EventSystem& fresh = other.AddComponent<EventSystem>();
  fresh.firstSelected = &next.gameObject();
  Frame();  // starts it
  EXPECT_EQ(fresh.currentSelectedGameObject(), &next.gameObject());
  EXPECT_EQ(EventSystem::current(), &fresh) << "the last enabled one works";
  fresh.SetSelectedGameObject(nullptr);
  // title lies above next, so a move from next would end there. Finding next selected shows that,
  // with nothing selected, the key only brings back firstSelected.
  Press(KeyCode::UpArrow);
  EXPECT_EQ(fresh.currentSelectedGameObject(), &next.gameObject());
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "the other one stays idle";
  // When the newer system goes inactive, the older one becomes current again.
  other.SetActive(false);
  EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemDeliversTouches) {
  MakeObject("Second").AddComponent<EventSystem>();
  Tap({40, 20});
  // If both systems acted on the tap, the notes would appear twice.
  EXPECT_EQ(journal->notes, (Notes{"missions.press", "missions.release", "missions.click"}));
}

TEST_F(EventSystemTest, SelectingAButtonSendsItsOnSelect) {
  for (int level = 0; level < 2; ++level) {
    Button& icon = level == 0 ? missions : retry;
    icon.onSelect = {{&journal->gameObject(), "Journal", "TakeLevel", level}};
  }
  events->SetSelectedGameObject(&retry.gameObject());
  events->SetSelectedGameObject(&retry.gameObject());  // no change, no call
  Press(KeyCode::LeftArrow);
  Tap({100, 20});  // touches do not select
  retry.Select();
  // Selecting retry sends 1 and selecting it again sends nothing. The left arrow reaches missions
  // and sends 0, the tap sends nothing, and retry.Select() sends 1 because the selection had moved
  // away.
  EXPECT_EQ(journal->levels, (std::vector<int>{1, 0, 1}));
}

TEST_F(EventSystemTest, AnOpenPanelKeepsTheKeysToItselfAsItsDimKeepsTheTouches) {
  // A panel over the row: a full-screen dim that catches touches, two buttons on it.
  GameObject& panel = MakeObject("Panel", &canvas->gameObject());
  Image& dim = panel.AddComponent<Image>();
  // Anchors in opposite corners with no added size stretch the dim over the whole canvas, the row
  // and the title included.
  dim.anchorMin = {0, 0};
  dim.anchorMax = {1, 1};
  dim.sizeDelta = {0, 0};
  Button& low = MakeButton("low", {100, 40}, {40, 20}, &panel);
  Button& high = MakeButton("high", {100, 70}, {40, 20}, &panel);
  events->SetSelectedGameObject(&retry.gameObject());  // the button behind the panel
  Press(KeyCode::Return);
  EXPECT_TRUE(journal->notes.empty()) << "Submit does not reach behind the panel";
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), &low.gameObject()) << "from behind, navigation starts at the panel's first button";
  // The row lies lower, at y 20 against 40, with missions to the left and next to the right. A
  // search that ignored the panel could leave it by these keys.
  const KeyCode keys[] = {KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
  for (KeyCode key : keys) {
    Press(key);
    EXPECT_EQ(Selected(), &low.gameObject()) << "key " << static_cast<int>(key) << " stays on the panel";
  }
  // title is above low as well, at y 90, but it lies behind the dim, so high at y 70 is the one to
  // reach.
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Selected(), &high.gameObject());
  Press(KeyCode::Return);
  EXPECT_EQ(journal->notes, Notes{"high.click"});
  panel.SetActive(false);
  // The last selection, high, went inactive with its panel, so the test picks a new starting
  // point.
  events->SetSelectedGameObject(&missions.gameObject());
  Press(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), &retry.gameObject()) << "with the panel closed the row is reachable again";
}

}  // namespace
}  // namespace cr::testing
