// The settings panel as the pause menu opens it, in the real HUD template: each change is stored
// in settings.ini at once and applied at once.
#include "game/common/settings_panel.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/services/localisation.h"
#include "engine/services/settings.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/common/control_bindings.h"
#include "game/common/player_settings.h"
#include "game/vehicle/vehicle_physics.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "hud_fixture.h"

namespace cr::testing {
namespace {

// Works the panel as a player would, by taps and key presses on named widgets. Tests compare three
// things: the text on screen, the value in the file and the state the game really uses.
class SettingsPanelTest : public HudTest {
 protected:
  SettingsPanelTest() {
    // Puts the settings on a file in the test's folder before the panel opens, so that changes are
    // written there. The bindings are reloaded next because they are taken from the current
    // settings.
    Settings::SetCurrent(Settings::Load(folder / "settings.ini"));
    ControlBindings::Reload();
    PressKey(KeyCode::Escape);  // the pause menu
    Tap("PauseView/Panel/SettingsButton");
  }
  // Settings, bindings, listener volume and full screen are global and would carry over into later
  // tests. The settings are reset before the reload, so that the bindings return to their
  // defaults.
  ~SettingsPanelTest() override {
    Settings::SetCurrent(Settings{});
    ControlBindings::Reload();
    AudioDevice::SetListenerVolume(1);
    Screen::SetFullScreen(false);
  }

  SettingsPanel& Panel() const { return *hud->settingsPanel; }
  // The text the player sees in a row of the main page, not the stored value.
  std::string Value(const char* row) const {
    return Widget(std::string("Settings/Panel/Box/") + row + "Value").GetComponent<Text>()->text;
  }
  // The same for the controls page, where the column is KeyButton or PadButton.
  std::string Binding(const char* row, const char* column) const {
    return Widget(std::string("Settings/Panel/ControlsBox/") + row + "/" + column + "/Value").GetComponent<Text>()->text;
  }
  /// What the file holds now, read as the next start would.
  std::optional<std::string> Saved(const char* key) const { return Settings::Load(folder / "settings.ini").Get(key); }
};

TEST_F(SettingsPanelTest, OpensFromThePauseMenuAndTheBackKeyClosesOnlyThePanel) {
  ASSERT_TRUE(Panel().isOpen());
  // Opening the panel moves the selection into it, so that keys and pad can work it at once.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Widget("Settings/Panel/Box/MusicUp"));
  EXPECT_EQ(Value("Music"), "100%");
  EXPECT_EQ(Value("Language"), "English");
  EXPECT_EQ(Value("FullScreen"), "Off");
  // One press must close one layer. If the pause menu acted on this press as well, the game would
  // resume here instead of at the second press.
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Panel().isOpen());
  EXPECT_TRUE(manager->isPaused) << "the Back key that closed the panel leaves the pause menu up";
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Widget("PauseView/Panel/ResumeButton"))
      << "the selection goes back to what was highlighted before the tap opened the panel";
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(manager->isPaused);
}

TEST_F(SettingsPanelTest, VolumesStepByTenthsAndAreStoredAndAppliedAtOnce) {
  // Three steps of a tenth from 100% give 70%, stored with two decimals as 0.70.
  for (int i = 0; i < 3; ++i) Tap("Settings/Panel/Box/SoundDown");
  EXPECT_EQ(Value("Sound"), "70%");
  EXPECT_EQ(Saved("sound_volume"), "0.70");
  EXPECT_FLOAT_EQ(AudioDevice::listenerVolume(), 0.7f);
  // Ten taps reach silence and two more change nothing. The tap up afterwards gives 0.10, which
  // shows that the extra taps were not counted below zero.
  for (int i = 0; i < 12; ++i) Tap("Settings/Panel/Box/MusicDown");
  EXPECT_EQ(Value("Music"), "0%") << "stops at silence";
  EXPECT_EQ(Saved("music_volume"), "0.00");
  Tap("Settings/Panel/Box/MusicUp");
  EXPECT_EQ(Saved("music_volume"), "0.10");
}

TEST_F(SettingsPanelTest, EveryLanguageIsOfferedInItsOwnScriptAndTakesEffectAtOnce) {
  // The order in which the Up button goes through the languages, starting from English; the fifth
  // tap comes round to English again.
  const std::pair<const char*, const char*> expected[] = {{"Arabic", "العربية"},
                                                          {"French", "Français"},
                                                          {"German", "Deutsch"},
                                                          {"Spanish", "Español"},
                                                          {"English", "English"}};
  for (const auto& [language, ownName] : expected) {
    Tap("Settings/Panel/Box/LanguageUp");
    EXPECT_EQ(Localisation::Current().CurrentLanguage(), language);
    EXPECT_EQ(Value("Language"), ownName);
    EXPECT_EQ(Saved("language"), language);
  }
  // One step back from English, the end of the round, lands on Spanish. The texts below then show
  // that widgets already on screen are translated too.
  Tap("Settings/Panel/Box/LanguageDown");
  EXPECT_EQ(Localisation::Current().CurrentLanguage(), "Spanish") << "and back round the other way";
  EXPECT_EQ(Widget("Settings/Panel/Box/Title").GetComponent<Text>()->text, "Ajustes");
  EXPECT_EQ(Widget("PauseView/Panel/MissionTitle").GetComponent<Text>()->text, "Misión 4")
      << "the pause menu behind follows the language";
}

TEST_F(SettingsPanelTest, FullScreenSwitchesAndIsRemembered) {
  // With two values, either arrow moves to the other one: here Up turns it on and Down turns it
  // off.
  Tap("Settings/Panel/Box/FullScreenUp");
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Value("FullScreen"), "On");
  EXPECT_EQ(Saved("fullscreen"), "1");
  Tap("Settings/Panel/Box/FullScreenDown");
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(Saved("fullscreen"), "0");
}

TEST_F(SettingsPanelTest, TheUsageLogSwitchIsStoredAndTakesEffect) {
  EXPECT_EQ(Value("Analytics"), "On");
  // This row starts at On, so the Up arrow switches it off; the arrow's direction does not stand
  // for on or off.
  Tap("Settings/Panel/Box/AnalyticsUp");
  EXPECT_EQ(Value("Analytics"), "Off");
  EXPECT_EQ(Saved("analytics"), "0");
  EXPECT_FALSE(PlayerSettings::analyticsEnabled());
  Tap("Settings/Panel/Box/AnalyticsDown");
  EXPECT_EQ(Saved("analytics"), "1");
}

// The controls page: a click on a key asks for the new one, which then drives; it is taken from
// the action that had it, Escape while asking changes nothing, and the pad is bound the same way.
TEST_F(SettingsPanelTest, AKeyOrPadInputIsBoundByPressingIt) {
  Tap("Settings/Panel/Box/ControlsButton");
  ASSERT_TRUE(Widget("Settings/Panel/ControlsBox").activeSelf());
  EXPECT_FALSE(Widget("Settings/Panel/Box").activeSelf());
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Widget("Settings/Panel/ControlsBox/GasRow/KeyButton"));
  EXPECT_EQ(Binding("GasRow", "KeyButton"), "Right, D");
  EXPECT_EQ(Binding("BrakeRow", "PadButton"), "LT, LB");

  // The tap only starts the wait, shown by the prompt. The next key pressed becomes the binding
  // and replaces both old keys, Right and D.
  Tap("Settings/Panel/ControlsBox/GasRow/KeyButton");
  EXPECT_EQ(Binding("GasRow", "KeyButton"), "Press a key…");
  // An arrow on purpose: it normally moves the selection, but during the wait it must be taken as
  // the new key and nothing else.
  PressKey(KeyCode::UpArrow);
  EXPECT_EQ(Binding("GasRow", "KeyButton"), "Up");
  EXPECT_EQ(Saved("key_gas"), "Up");
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Widget("Settings/Panel/ControlsBox/GasRow/KeyButton"))
      << "the arrow that was bound moved nothing";

  Tap("Settings/Panel/ControlsBox/BrakeRow/KeyButton");
  // Up now belongs to the gas, so binding it to the brake must take it away there, both on screen
  // and in the file.
  PressKey(KeyCode::UpArrow);
  EXPECT_EQ(Binding("BrakeRow", "KeyButton"), "Up");
  EXPECT_EQ(Binding("GasRow", "KeyButton"), "—") << "a key does one thing";
  EXPECT_EQ(Saved("key_gas"), "");

  Tap("Settings/Panel/ControlsBox/RecoverRow/KeyButton");
  // Escape ends the wait without becoming a key itself, so the old R stays. It must not act as the
  // Back key too, or the page would close.
  PressKey(KeyCode::Escape);
  EXPECT_EQ(Binding("RecoverRow", "KeyButton"), "R");
  EXPECT_TRUE(Panel().isOpen()) << "the Escape that ended the wait closed nothing";
  EXPECT_TRUE(Widget("Settings/Panel/ControlsBox").activeSelf());

  Tap("Settings/Panel/ControlsBox/PauseRow/PadButton");
  EXPECT_EQ(Binding("PauseRow", "PadButton"), "Press a button…");
  // Pressed and released with a frame after each, so that the press is seen and the button is not
  // still held in the steps that follow. Y was the recover button, which is left without one.
  script.GamepadDown(GamepadButton::Y);
  RunFrames(1);
  script.GamepadUp(GamepadButton::Y);
  RunFrames(1);
  EXPECT_EQ(Binding("PauseRow", "PadButton"), "Y");
  EXPECT_EQ(Binding("RecoverRow", "PadButton"), "—");
  EXPECT_EQ(Saved("pad_pause"), "Y");

  // Escape leaves the controls page, then the panel; the pause menu closes and the new key drives.
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Widget("Settings/Panel/Box").activeSelf());
  PressKey(KeyCode::Escape);
  PressKey(KeyCode::Escape);
  ASSERT_FALSE(manager->isPaused);
  // Back in play, the old key is tried first: D must no longer give gas. It is released before Up
  // is pressed, so the two checks do not mix.
  script.KeyDown(KeyCode::D);
  RunFrames(2);
  EXPECT_FALSE(vehicle->UserControlGas()) << "D is no longer the gas";
  script.KeyUp(KeyCode::D);
  script.KeyDown(KeyCode::UpArrow);
  RunFrames(2);
  EXPECT_TRUE(vehicle->UserControlBrake()) << "Up brakes now";
  script.KeyUp(KeyCode::UpArrow);
  RunFrames(1);

  // A new start reads the same bindings.
  Settings::SetCurrent(Settings::Load(folder / "settings.ini"));
  // Without this the check would read the bindings already in memory; now they must come from the
  // file just loaded.
  ControlBindings::Reload();
  EXPECT_EQ(ControlBindings::Keys(ControlAction::Brake), std::vector<KeyCode>{KeyCode::UpArrow});
  EXPECT_EQ(ControlBindings::Pads(ControlAction::Pause), std::vector<PadInput>{PadInput::Button(GamepadButton::Y)});
}

}  // namespace
}  // namespace cr::testing
