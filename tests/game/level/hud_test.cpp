/*
 * Feeds scripted touches, keys, gamepad input and focus changes to a HUD and checks what they do
 * to the vehicle, the game manager, the widgets, the recorded events and the saved preferences.
 * The usual path is to queue input on the shared script, directly or through helpers such as
 * TouchDown and Tap, run frames so that it is handled, and then read the resulting state. A check
 * made before a frame has run would still see the old state. The numeral test stands apart and
 * needs no HUD instance, while the last test builds its HUD by hand to control what is set before
 * it becomes active.
 */
#include "game/level/hud.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/shared_data.h"
#include "game/level/game_manager.h"
#include "game/vehicle/vehicle_physics.h"
#include "hud_fixture.h"
#include "vehicle_probe.h"

namespace cr::testing {
namespace {

using Names = std::vector<std::string>;

// A missing parameter or one stored as a string makes the JSON library throw, so the calling test
// fails instead of comparing against a default of zero.
double Param(const nlohmann::json& event, const char* name) {
  return event.at("params").at(name).get<double>();  // a JSON number, not text
}

TEST_F(HudTest, TheTemplateStartsWithEverythingButTheControlsHidden) {
  EXPECT_EQ(hud->vehicleController.Get(), vehicle);
  // An assertion rather than an expectation, because the loop after it would pass without checking
  // anything if the list were empty.
  ASSERT_EQ(hud->cookies.size(), 3u);
  for (const ObjectRef<Image>& cookie : hud->cookies) EXPECT_EQ(cookie->fadeAlpha(), 0.0f);
  for (const char* hidden :
       {"RecoveryButton", "PauseView", "MobileControlTips", "TouchRemoteVisualiser", "TouchRemoteControlTips"})
    EXPECT_FALSE(Widget(hidden).activeSelf()) << hidden;
  // These are checked through the hierarchy, so an inactive parent fails the test too, while the
  // hidden ones above are judged by their own flag.
  for (const char* shown : {"Gas", "Brake", "PauseButton", "Cookies"})
    EXPECT_TRUE(Widget(shown).activeInHierarchy()) << shown;
  // Zero stands for "not paused": pausing sets the timestamp and resuming puts it back to zero.
  EXPECT_EQ(hud->pauseTimestamp, 0.0);
  EXPECT_TRUE(Events().empty());
}

TEST_F(HudTest, TwoFingersHoldGasAndBrakeAtOnce) {
  TouchDown(1, "Gas");
  TouchDown(2, "Brake");
  RunFrames(1);
  EXPECT_TRUE(vehicle->UserControlGas());
  EXPECT_TRUE(vehicle->UserControlBrake());
  // Lifting one finger must release the control that finger held and leave the other alone, so the
  // gas is checked again after this.
  TouchUp(2, "Brake");
  RunFrames(1);
  EXPECT_TRUE(vehicle->UserControlGas()) << "the other finger still holds the gas";
  EXPECT_FALSE(vehicle->UserControlBrake());
  TouchUp(1, "Gas");
  RunFrames(1);
  EXPECT_FALSE(vehicle->UserControlGas());
}

TEST_F(HudTest, KeysAndPadWorkTheSameControls) {
  struct Row {
    const char* label;
    std::function<void(bool)> hold;
    bool gas;
    bool brake;
  };
  const auto key = [&](KeyCode code) {
    // The code is captured by copy because it is a parameter of the outer lambda and is gone by
    // the time the row calls this one.
    return [&, code](bool down) { down ? script.KeyDown(code) : script.KeyUp(code); };
  };
  const auto pad = [&](GamepadButton button) {
    return [&, button](bool down) { down ? script.GamepadDown(button) : script.GamepadUp(button); };
  };
  // Releasing an axis means moving it back to 0, since it has no separate up event as keys and
  // buttons do.
  const auto trigger = [&](GamepadAxis axis, float pulled) {
    return [&, axis, pulled](bool down) { script.GamepadAxisMoved(axis, down ? pulled : 0); };
  };
  // The two right trigger rows bracket the threshold: a pull of 0.8 drives and one of 0.4 does
  // not. The last row expects neither pedal, so it proves that a button can be pressed without
  // driving.
  const Row rows[] = {
      {"right arrow", key(KeyCode::RightArrow), true, false},
      {"D", key(KeyCode::D), true, false},
      {"left arrow", key(KeyCode::LeftArrow), false, true},
      {"A", key(KeyCode::A), false, true},
      {"right trigger", trigger(GamepadAxis::RightTrigger, 0.8f), true, false},
      {"right trigger barely pulled", trigger(GamepadAxis::RightTrigger, 0.4f), false, false},
      {"right shoulder", pad(GamepadButton::RightShoulder), true, false},
      {"left trigger", trigger(GamepadAxis::LeftTrigger, 1.0f), false, true},
      {"left shoulder", pad(GamepadButton::LeftShoulder), false, true},
      {"pad A submits, it does not drive", pad(GamepadButton::A), false, false},
  };
  for (const Row& row : rows) {
    row.hold(true);
    RunFrames(1);
    EXPECT_EQ(vehicle->UserControlGas(), row.gas) << row.label;
    EXPECT_EQ(vehicle->UserControlBrake(), row.brake) << row.label;
    // Each row lets go and runs a frame before the next one starts, so a control left on by one
    // row cannot make the next one pass.
    row.hold(false);
    RunFrames(1);
    EXPECT_FALSE(vehicle->UserControlGas() || vehicle->UserControlBrake()) << row.label << " released";
  }
  EXPECT_FALSE(manager->isPaused);
}

TEST_F(HudTest, TheBackKeyTogglesThePauseMenu) {
  // Lets the level's clock advance first, so that the timestamp can be told apart from the zero
  // that means no pause.
  RunFrames(30);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(manager->isPaused);
  EXPECT_TRUE(vehicle->IsPaused()) << "the manager froze the vehicle";
  EXPECT_TRUE(Widget("PauseView").activeSelf());
  // Opening the menu also selects its resume button, which gives keys and pad a starting point in
  // the panel.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Widget("PauseView/Panel/ResumeButton"));
  EXPECT_EQ(Widget("PauseView/Panel/MissionTitle").GetComponent<Text>()->text, "Mission 4");
  EXPECT_GT(hud->pauseTimestamp, 0.0);
  const nlohmann::json paused = LastEvent("game_pause_menu_pause_tapped");
  EXPECT_EQ(paused["params"]["level"], "Untitled");
  // Both values describe the moment of pausing, so they agree. The time since the pause is absent
  // from this event because no pause has been spent yet; resume, restart and quit carry it.
  EXPECT_NEAR(Param(paused, "time_since_load"), hud->pauseTimestamp, 1e-6);
  EXPECT_FALSE(paused["params"].contains("time_since_pause"));

  PressKey(KeyCode::Escape);
  EXPECT_FALSE(manager->isPaused);
  EXPECT_FALSE(vehicle->IsPaused());
  EXPECT_FALSE(Widget("PauseView").activeSelf());
  EXPECT_EQ(hud->pauseTimestamp, 0.0);
  EXPECT_EQ(Events(), (Names{"game_pause_menu_pause_tapped", "game_pause_menu_resume_tapped"}));

  // The third toggle starts from a running game, so it has to end paused again.
  script.GamepadDown(GamepadButton::B);
  RunFrames(1);
  EXPECT_TRUE(manager->isPaused) << "the pad's B is Cancel too";
}

// The pause binding (P, the pad's Start by default) toggles the menu as Back does.
TEST_F(HudTest, ThePadsStartAndThePauseKeyToggleThePauseMenu) {
  RunFrames(30);
  // One device opens the menu and the other closes it, which shows that both reach the same toggle
  // and not two separate states.
  script.GamepadDown(GamepadButton::Start);
  RunFrames(1);
  script.GamepadUp(GamepadButton::Start);
  RunFrames(1);
  EXPECT_TRUE(manager->isPaused);
  PressKey(KeyCode::P);
  EXPECT_FALSE(manager->isPaused);
  EXPECT_EQ(Events(), (Names{"game_pause_menu_pause_tapped", "game_pause_menu_resume_tapped"}));
}

TEST_F(HudTest, ThePauseButtonOpensTheMenuAndResumesWhenAlreadyPaused) {
  Tap("PauseButton");
  EXPECT_TRUE(manager->isPaused);
  // The second call goes straight to the handler. Since the game is already paused, it has to
  // resume and send the resume event, not a second pause event.
  hud->PauseMenuTapPause();
  EXPECT_FALSE(manager->isPaused);
  EXPECT_FALSE(Widget("PauseView").activeSelf());
  EXPECT_EQ(Events(), (Names{"game_pause_menu_pause_tapped", "game_pause_menu_resume_tapped"}));
}

TEST_F(HudTest, ResumeAndRestartSendTheTimeSpentInTheMenu) {
  struct Row {
    const char* button;
    const char* event;
    int pausedFrames;
  };
  // Resume comes first because restart leaves the level paused, and the next row needs a running
  // game to tap the pause button. At 60 frames a second the expected times are 92 / 60, about
  // 1.533 s, and 47 / 60, about 0.783 s.
  const Row rows[] = {{"PauseView/Panel/ResumeButton", "game_pause_menu_resume_tapped", 90},
                      {"PauseView/Panel/RestartButton", "game_pause_menu_restart", 45}};
  for (const Row& row : rows) {
    Tap("PauseButton");
    // Read before the click, because the handler sets the timestamp back to zero.
    const double pausedAt = hud->pauseTimestamp;
    RunFrames(row.pausedFrames);
    // The click lands in the frame the finger lifts.
    TouchDown(1, row.button);
    RunFrames(1);
    TouchUp(1, row.button);
    RunFrames(1);
    const nlohmann::json event = LastEvent(row.event);
    // The cast repeats the precision of the expected sum: a float time since load minus a double
    // timestamp. Subtracting in full double precision could differ by more than the few units in
    // the last place that EXPECT_DOUBLE_EQ allows.
    const float sinceLoad = static_cast<float>(Param(event, "time_since_load"));
    EXPECT_DOUBLE_EQ(Param(event, "time_since_pause"), static_cast<double>(sinceLoad) - pausedAt) << row.event;
    // Paused in the frame the pause button's click landed, resumed two frames after the wait.
    EXPECT_NEAR(Param(event, "time_since_pause"), (row.pausedFrames + 2) / 60.0, 1e-4) << row.event;
    EXPECT_EQ(event["params"]["level"], "Untitled");
    EXPECT_EQ(hud->pauseTimestamp, 0.0) << row.event;
  }
  EXPECT_TRUE(manager->isPaused) << "restart keeps the level paused while it reloads";
  EXPECT_TRUE(Widget("PauseView").activeSelf()) << "restart leaves the panel to the scene change";
}

TEST_F(HudTest, QuitStoresTheResultAndSendsTheTimeSpentInTheMenu) {
  Tap("PauseButton");
  RunFrames(60);
  // Taken before quitting changes the scene, then tested for being alive before its stored result
  // is read.
  const ObjectRef<SharedData> store = shared;
  TouchDown(1, "PauseView/Panel/QuitButton");
  RunFrames(1);
  TouchUp(1, "PauseView/Panel/QuitButton");
  RunFrames(1);
  const nlohmann::json quit = LastEvent("game_pause_menu_quit");
  // The 60 frames waited plus the two of the click, about 1.033 s.
  EXPECT_NEAR(Param(quit, "time_since_pause"), 62 / 60.0, 1e-4);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("endReason"), "quit");
  EXPECT_EQ(runtime->ActiveSceneName(), "MainMenu");
}

TEST_F(HudTest, FocusChangesReleaseTheControlsAndOnlyEverPause) {
  // The controls are set on the vehicle itself with no key or finger behind them, so what clears
  // them is the focus change and not a release.
  vehicle->SetUserControlGas(true);
  vehicle->SetUserControlBrake(true);
  script.FocusChanged(false);
  RunFrames(1);
  EXPECT_FALSE(vehicle->UserControlGas());
  EXPECT_FALSE(vehicle->UserControlBrake());
  EXPECT_TRUE(manager->isPaused);
  EXPECT_TRUE(Widget("PauseView").activeSelf());

  vehicle->SetUserControlGas(true);
  script.FocusChanged(true);
  RunFrames(1);
  EXPECT_FALSE(vehicle->UserControlGas()) << "gaining focus releases the controls too";
  EXPECT_TRUE(manager->isPaused) << "returning does not resume";
  // One event for both focus changes: coming back sends neither a resume nor a second pause.
  EXPECT_EQ(Events(), (Names{"game_pause_menu_pause_tapped"}));
}

TEST_F(HudTest, TheMissionTitleFollowsTheTablesLanguage) {
  hud->SetCurrentMissionName("12");
  struct Row {
    const char* language;
    std::string title;
  };
  // The order differs by language: Arabic puts the converted number before the words, English
  // after them. The Arabic words are read from the string table, so a changed translation does not
  // break the test.
  const Row rows[] = {
      {"Arabic",
       "\xDB\xB1\xDB\xB2 " +
           Localisation(CR_SOURCE_DIR "/assets/localisation/strings.json", "Arabic").Get("paused_menu_mission_title")},
      {"English", "Mission 12"},
  };
  for (const Row& row : rows) {
    Localisation::Current().SetLanguage(row.language);
    // The menu is opened and closed for each row because the title has to be rebuilt in the
    // language just set.
    hud->PauseMenuTapPause();
    EXPECT_EQ(Widget("PauseView/Panel/MissionTitle").GetComponent<Text>()->text, row.title) << row.language;
    hud->PauseMenuTapResume();
  }
}

TEST(HudNumerals, OnlyArabicGetsArabicIndicDigits) {
  struct Row {
    const char* language;
    const char* expected;
  };
  // The language name must match exactly, so "arabic" in lower case keeps its digits. In the
  // converted row the "-x" stays as it is, since digits alone are replaced.
  const Row rows[] = {{"Arabic", "\xDB\xB0\xDB\xB9-x"}, {"arabic", "09-x"}, {"English", "09-x"}, {"French", "09-x"}};
  for (const Row& row : rows) {
    Localisation::SetCurrent(std::make_unique<Localisation>(std::filesystem::path(), row.language));
    EXPECT_EQ(HUD::ConvertNumerals("09-x"), row.expected) << row.language;
  }
  // The current localisation is shared by the whole process, so it is cleared to keep the last
  // row's language out of later tests.
  Localisation::SetCurrent(nullptr);
}

TEST_F(HudTest, TheRecoveryButtonShowsExactlyWhileTheVehicleAsksForIt) {
  // The state that shows the button appears twice, so the test also covers the button coming back
  // after a restore has hidden it.
  const std::pair<stuckState, bool> rows[] = {{stuckState::stuck, false},
                                              {stuckState::shouldRestore, true},
                                              {stuckState::restoring, false},
                                              {stuckState::shouldRestore, true},
                                              {stuckState::free, false}};
  for (const auto& [state, shown] : rows) {
    VehicleProbe{*vehicle}.currentState() = state;
    RunFrames(1);
    EXPECT_EQ(Widget("RecoveryButton").activeSelf(), shown) << static_cast<int>(state) << ": in the first frame";
  }
}

TEST_F(HudTest, TappingRecoveryReportsThePlaceAndRestoresTheVehicle) {
  vehicle->transform().SetPosition({12, 3, 0});
  VehicleProbe{*vehicle}.currentState() = stuckState::shouldRestore;
  // The HUD needs a frame to show the button before it can be tapped.
  RunFrames(1);
  Tap("RecoveryButton");
  RunFrames(1);
  EXPECT_EQ(vehicle->GetStuckState(), stuckState::restoring);
  EXPECT_TRUE(vehicle->IsPaused());
  // The vehicle keeps x and y of the place, while the event below reports all three coordinates.
  EXPECT_EQ(VehicleProbe{*vehicle}.stuckPosition(), Vec2(12, 3));
  EXPECT_FALSE(Widget("RecoveryButton").activeSelf());
  const nlohmann::json event = LastEvent("game_level_Untitled_recover_tapped");
  EXPECT_EQ(event["position"], nlohmann::json::array({12, 3, 0}));
}

TEST_F(HudTest, TheRecoveryKeyAndPadButtonDoWhatTheButtonDoes) {
  struct Way {
    const char* what;
    std::function<void(bool down)> press;
  };
  const Way ways[] = {
      {"R", [&](bool down) { down ? script.KeyDown(KeyCode::R) : script.KeyUp(KeyCode::R); }},
      {"pad Y", [&](bool down) { down ? script.GamepadDown(GamepadButton::Y) : script.GamepadUp(GamepadButton::Y); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // Recovery leaves the vehicle paused and restoring, so both are undone before the second way
    // is tried.
    vehicle->ResumeVehicle();
    VehicleProbe{*vehicle}.currentState() = stuckState::free;
    way.press(true);
    RunFrames(1);
    way.press(false);
    RunFrames(1);
    EXPECT_EQ(vehicle->GetStuckState(), stuckState::free) << "nothing to recover from while the button is hidden";
    VehicleProbe{*vehicle}.currentState() = stuckState::shouldRestore;
    // Without this frame the button would still be hidden, and the press would be ignored as in
    // the first half.
    RunFrames(1);
    way.press(true);
    RunFrames(1);
    way.press(false);
    RunFrames(1);
    EXPECT_EQ(vehicle->GetStuckState(), stuckState::restoring);
  }
  EXPECT_EQ(Widget("RecoveryButton/KeyHint").GetComponent<Text>()->text, "R") << "the button names its key";
}

TEST_F(HudTest, CookiesFadeInOneByOneInRealTime) {
  // The fade ignores the time scale: even a stopped game clock fades the cookie in 0.5 s.
  Time::SetTimeScale(0);
  // The count is one-based: a count of 1 fades in cookies[0], and 3 fades in cookies[2].
  hud->CollectedCookieCount(1);
  // Fifteen frames are 0.25 s, half of the fade, so the alpha should be near 0.5. The 16 that
  // follow bring it to about 0.517 s, just past the end, where the alpha is exactly 1.
  RunFrames(15);
  EXPECT_GT(hud->cookies[0]->fadeAlpha(), 0.3f);
  EXPECT_LT(hud->cookies[0]->fadeAlpha(), 0.7f);
  RunFrames(16);
  EXPECT_EQ(hud->cookies[0]->fadeAlpha(), 1.0f);
  EXPECT_EQ(hud->cookies[1]->fadeAlpha(), 0.0f);
  // Two cookies are collected with no frame between them, so their fades have to run side by side.
  hud->CollectedCookieCount(2);
  hud->CollectedCookieCount(3);
  RunFrames(31);
  for (const ObjectRef<Image>& cookie : hud->cookies) EXPECT_EQ(cookie->fadeAlpha(), 1.0f);
  Time::SetTimeScale(1);
  EXPECT_THROW(hud->CollectedCookieCount(4), std::out_of_range) << "a level holds at most three cookies";
  EXPECT_THROW(hud->CollectedCookieCount(0), std::out_of_range);
}

TEST_F(HudTest, TheGroundControlTutorialMovesOnWithGasThenBrakeAndIsSaved) {
  // Starts capturing before the tutorial is shown, so the last check covers warnings from the
  // whole run.
  LogCapture log;
  hud->ShowGroundControlTips();
  Animator& tips = *Widget("MobileControlTips").GetComponent<Animator>();
  RunFrames(2);
  EXPECT_EQ(tips.currentStateName(), "GasPrompt");

  // The tap still reaches the gas button here, but the tutorial must not count it while its
  // animator is off.
  tips.SetEnabled(false);
  Tap("Gas");
  tips.SetEnabled(true);
  RunFrames(2);
  EXPECT_EQ(tips.currentStateName(), "GasPrompt") << "a disabled tutorial takes no taps";

  TouchDown(1, "Gas");
  RunFrames(1);
  EXPECT_TRUE(vehicle->UserControlGas()) << "the controls drive during the tutorial";
  TouchUp(1, "Gas");
  RunFrames(1);
  EXPECT_EQ(tips.currentStateName(), "BrakePrompt");
  Tap("Brake");
  EXPECT_EQ(tips.currentStateName(), "BrakeExit");
  EXPECT_TRUE(Widget("MobileControlTips").activeSelf()) << "until the brake animation ends";
  // Nothing is saved while the exit animation plays; its end, within the 30 frames below, hides
  // the tips and records them as seen.
  EXPECT_FALSE(Preferences::Current().HasKey("gcflag"));

  RunFrames(30);
  EXPECT_FALSE(Widget("MobileControlTips").activeSelf());
  EXPECT_TRUE(manager->localPlayer.GetPlayerData()->seenGroundControlsTip);
  EXPECT_EQ(Preferences::Current().GetInt("gcflag"), 1);
  for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST_F(HudTest, TheTouchRemoteTutorialEndsOnAnyKeyOrTouch) {
  const std::pair<const char*, std::function<void()>> rows[] = {
      {"touch",
       [&] {
         script.TouchDown(1, {640, 360});
       }},
      {"key", [&] { script.KeyDown(KeyCode::Space); }},
  };
  // With this object active the tutorial waits for any input instead of gas and then brake.
  Widget("TouchRemoteControlTips").SetActive(true);
  for (const auto& [label, act] : rows) {
    // Removes the flag saved by the previous row, which would otherwise satisfy the checks of this
    // one.
    Preferences::Current().DeleteAll();
    hud->ShowGroundControlTips();
    RunFrames(3);
    EXPECT_FALSE(Preferences::Current().HasKey("gcflag")) << label << ": waits for input";
    act();
    RunFrames(1);
    EXPECT_FALSE(Widget("MobileControlTips").activeSelf()) << label;
    EXPECT_EQ(Preferences::Current().GetInt("gcflag"), 1) << label;
    // Both inputs are let go whichever row ran, so nothing held carries over into the next.
    script.TouchUp(1, {640, 360});
    script.KeyUp(KeyCode::Space);
    RunFrames(1);
  }
}

TEST_F(HudTest, WithoutAManagerTheBackKeyDoesNothingAndTheMenuRefuses) {
  // Drops the HUD's reference to the manager. Back and a focus change must then be ignored
  // quietly, while a direct call to the pause handler throws.
  hud->gameManager.Reset();
  PressKey(KeyCode::Escape);
  script.FocusChanged(false);
  RunFrames(1);
  EXPECT_FALSE(Widget("PauseView").activeSelf());
  EXPECT_TRUE(Events().empty());
  // Caught by hand because the message is checked as well as the type.
  try {
    hud->PauseMenuTapPause();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Game Manager required");
  }
}

TEST_F(LevelTest, TheHudInstallsTheTipsAnimationInItsOwnAnimator) {
  Animator& graph = GameObject::Create("TipsGraph").AddComponent<Animator>();
  graph.SetEnabled(false);
  graph.states = {{"Show"}, {"Hide"}};
  graph.defaultState = "Hide";
  GameObject& root = GameObject::Create("HUD");
  // The object stays inactive until its animator source is assigned, so that the HUD starts up
  // with the reference in place.
  root.SetActive(false);
  Animator& own = root.AddComponent<Animator>();
  HUD& display = root.AddComponent<HUD>();
  display.mobileTipsAnimator = &graph;
  root.SetActive(true);
  ASSERT_EQ(own.states.size(), 2u);
  // "Hide" is the second state, so this shows that the default state was taken over and not just
  // the first in the list.
  EXPECT_EQ(own.currentStateName(), "Hide");
}

}  // namespace
}  // namespace cr::testing
