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
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "hud_fixture.h"

namespace cr::testing {
namespace {

class SettingsPanelTest : public HudTest {
 protected:
  SettingsPanelTest() {
    Settings::SetCurrent(Settings::Load(folder / "settings.ini"));
    PressKey(KeyCode::Escape);  // the pause menu
    Tap("PauseView/Panel/SettingsButton");
  }
  ~SettingsPanelTest() override {
    Settings::SetCurrent(Settings{});
    AudioDevice::SetListenerVolume(1);
    Screen::SetFullScreen(false);
  }

  SettingsPanel& Panel() const { return *hud->settingsPanel; }
  std::string Value(const char* row) const {
    return Widget(std::string("Settings/Panel/Box/") + row + "Value").GetComponent<Text>()->text;
  }
  /// What the file holds now, read as the next start would.
  std::optional<std::string> Saved(const char* key) const { return Settings::Load(folder / "settings.ini").Get(key); }
};

TEST_F(SettingsPanelTest, OpensFromThePauseMenuAndTheBackKeyClosesOnlyThePanel) {
  ASSERT_TRUE(Panel().isOpen());
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Widget("Settings/Panel/Box/MusicUp"));
  EXPECT_EQ(Value("Music"), "100%");
  EXPECT_EQ(Value("Language"), "English");
  EXPECT_EQ(Value("FullScreen"), "Off");
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Panel().isOpen());
  EXPECT_TRUE(manager->isPaused) << "the Back key that closed the panel leaves the pause menu up";
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Widget("PauseView/Panel/ResumeButton"))
      << "the selection goes back to what was highlighted before the tap opened the panel";
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(manager->isPaused);
}

TEST_F(SettingsPanelTest, VolumesStepByTenthsAndAreStoredAndAppliedAtOnce) {
  for (int i = 0; i < 3; ++i) Tap("Settings/Panel/Box/SoundDown");
  EXPECT_EQ(Value("Sound"), "70%");
  EXPECT_EQ(Saved("sound_volume"), "0.70");
  EXPECT_FLOAT_EQ(AudioDevice::listenerVolume(), 0.7f);
  for (int i = 0; i < 12; ++i) Tap("Settings/Panel/Box/MusicDown");
  EXPECT_EQ(Value("Music"), "0%") << "stops at silence";
  EXPECT_EQ(Saved("music_volume"), "0.00");
  Tap("Settings/Panel/Box/MusicUp");
  EXPECT_EQ(Saved("music_volume"), "0.10");
}

TEST_F(SettingsPanelTest, EveryLanguageIsOfferedInItsOwnScriptAndTakesEffectAtOnce) {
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
  Tap("Settings/Panel/Box/LanguageDown");
  EXPECT_EQ(Localisation::Current().CurrentLanguage(), "Spanish") << "and back round the other way";
  EXPECT_EQ(Widget("Settings/Panel/Box/Title").GetComponent<Text>()->text, "Ajustes");
  EXPECT_EQ(Widget("PauseView/Panel/MissionTitle").GetComponent<Text>()->text, "Misión 4")
      << "the pause menu behind follows the language";
}

TEST_F(SettingsPanelTest, FullScreenSwitchesAndIsRemembered) {
  Tap("Settings/Panel/Box/FullScreenUp");
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Value("FullScreen"), "On");
  EXPECT_EQ(Saved("fullscreen"), "1");
  Tap("Settings/Panel/Box/FullScreenDown");
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(Saved("fullscreen"), "0");
}

}  // namespace
}  // namespace cr::testing
