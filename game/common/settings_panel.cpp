/*
 * Opens and closes the settings panel, steps or flips the player's settings and rewrites the
 * labels. A change goes to PlayerSettings first, then Refresh reads everything back, so the panel
 * keeps no copy of a value that could drift from the store. Opening records the current selection
 * and closing hands it back. The frame numbers of opening and of closing by Back keep one key
 * press from being acted on twice.
 */
#include "game/common/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/services/localisation.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/common/control_bindings.h"
#include "game/common/player_settings.h"

namespace cr {
namespace {

/// A volume as a whole percentage, in the digits and the percent sign of the language.
std::string Percent(float volume) {
  // Rounds instead of truncating, so a product that lands just under 70 still reads 70.
  const std::string number = std::to_string(static_cast<int>(std::lround(volume * 100)));
  return Localisation::Current().CurrentLanguage() == "Arabic" ? ToArabicDigits(number) + "\u066A" : number + "%";
}

void Show(const ObjectRef<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

/// One step of a tenth, landing on whole tenths however the value got where it is.
float Stepped(float volume, int direction) {
  // Rounding happens in tenths after the step: 0.34 stepped up is 3.4 + 1 = 4.4, which rounds to 4
  // and gives 0.4. The clamp holds a step past either end at 0 or 1.
  return std::clamp(std::round(volume * 10 + static_cast<float>(direction)) / 10, 0.0f, 1.0f);
}

}  // namespace

bool SettingsPanel::isOpen() const { return panel && panel->activeSelf(); }

// The frame comparison covers components that update after this one in the closing frame: isOpen()
// is already false for them, yet the key still reads as pressed.
bool SettingsPanel::holdsBackKey() const { return isOpen() || closedFrame_ == Time::frameCount(); }

void SettingsPanel::OpenSettings() {
  if (!panel || isOpen()) return;
  EventSystem* events = EventSystem::current();
  // Must be read before the selection moves to firstSelected below, or closing would give back the
  // panel's own button.
  selectedBefore = events ? events->currentSelectedGameObject() : nullptr;
  panel->SetActive(true);
  openedFrame_ = Time::frameCount();
  // The panel may have been closed while the controls page was up, so each opening goes back to
  // the main page.
  ShowPage(false);
  Refresh();
  if (events && firstSelected) events->SetSelectedGameObject(&firstSelected->gameObject());
}

// Leaves closedFrame_ alone: only the Back key path in OnUpdate sets it, since a close by button
// uses up no key.
void SettingsPanel::CloseSettings() {
  if (!isOpen()) return;
  panel->SetActive(false);
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(selectedBefore.Get());
  selectedBefore = nullptr;
}

// Back goes up one level at a time: from the controls page to the settings, and from there out of
// the panel. The opening frame is skipped because the press that opened the panel would otherwise
// close it at once.
void SettingsPanel::OnUpdate() {
  // A binding row waiting for its key has Escape to itself.
  if (!isOpen() || Time::frameCount() == openedFrame_ || ControlBindings::capturing()) return;
  if (Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown("Cancel")) {
    if (controlsPage && controlsPage->activeSelf()) {
      ShowSettings();
      return;
    }
    CloseSettings();
    closedFrame_ = Time::frameCount();
  }
}

void SettingsPanel::ShowControls() {
  ShowPage(true);
  if (EventSystem* events = EventSystem::current(); events && controlsFirstSelected)
    events->SetSelectedGameObject(&controlsFirstSelected->gameObject());
}

void SettingsPanel::ShowSettings() {
  ShowPage(false);
  if (EventSystem* events = EventSystem::current(); events && controlsButton)
    events->SetSelectedGameObject(&controlsButton->gameObject());
}

void SettingsPanel::ShowPage(bool controls) {
  if (mainPage) mainPage->SetActive(!controls);
  if (controlsPage) controlsPage->SetActive(controls);
}

void SettingsPanel::MusicDown() { StepVolume(&PlayerSettings::musicVolume, &PlayerSettings::SetMusicVolume, -1); }
void SettingsPanel::MusicUp() { StepVolume(&PlayerSettings::musicVolume, &PlayerSettings::SetMusicVolume, 1); }
void SettingsPanel::SoundDown() { StepVolume(&PlayerSettings::soundVolume, &PlayerSettings::SetSoundVolume, -1); }
void SettingsPanel::SoundUp() { StepVolume(&PlayerSettings::soundVolume, &PlayerSettings::SetSoundVolume, 1); }

// Takes the getter and setter of one volume as plain function pointers, so music and sound share
// the same stepping and limits.
void SettingsPanel::StepVolume(float (*current)(), void (*store)(float), int direction) {
  store(Stepped(current(), direction));
  Refresh();
}

void SettingsPanel::PreviousLanguage() { StepLanguage(-1); }
void SettingsPanel::NextLanguage() { StepLanguage(1); }

void SettingsPanel::StepLanguage(int step) {
  const std::vector<std::string>& languages = Localisation::Current().Languages();
  if (languages.empty()) return;
  const auto current = std::find(languages.begin(), languages.end(), Localisation::Current().CurrentLanguage());
  const int count = static_cast<int>(languages.size());
  // A current language that is not in the list counts as the first one, so the step starts from
  // there.
  const int index = current == languages.end() ? 0 : static_cast<int>(current - languages.begin());
  // Adding count before the second remainder wraps backward steps, as % keeps the sign in C++:
  // with 5 languages, index 0 and step -1 give -1, then 4, the last language.
  PlayerSettings::SetLanguage(languages[static_cast<std::size_t>(((index + step) % count + count) % count)]);
  Refresh();
}

void SettingsPanel::ToggleFullScreen() {
  PlayerSettings::SetFullScreen(!PlayerSettings::fullScreen());
  Refresh();
}

void SettingsPanel::ToggleGhost() {
  PlayerSettings::SetGhost(!PlayerSettings::ghost());
  Refresh();
}

void SettingsPanel::ToggleAnalytics() {
  PlayerSettings::SetAnalyticsEnabled(!PlayerSettings::analyticsEnabled());
  Refresh();
}

// Fetches the table anew on each call, so after StepLanguage the labels come out in the language
// just chosen. Show skips labels that the scene leaves unset.
void SettingsPanel::Refresh() {
  const Localisation& table = Localisation::Current();
  Show(titleLabel, table.Get("settings.title"));
  Show(musicLabel, table.Get("settings.music"));
  Show(soundLabel, table.Get("settings.sound"));
  Show(languageLabel, table.Get("settings.language"));
  Show(fullScreenLabel, table.Get("settings.fullscreen"));
  Show(ghostLabel, table.Get("settings.ghost"));
  Show(musicValue, Percent(PlayerSettings::musicVolume()));
  Show(soundValue, Percent(PlayerSettings::soundVolume()));
  // The language's own name, in its own script: the table is in that language now.
  Show(languageValue, table.Get("language.name"));
  Show(fullScreenValue, table.Get(PlayerSettings::fullScreen() ? "settings.on" : "settings.off"));
  Show(ghostValue, table.Get(PlayerSettings::ghost() ? "settings.on" : "settings.off"));
  Show(analyticsLabel, table.Get("settings.analytics"));
  Show(analyticsValue, table.Get(PlayerSettings::analyticsEnabled() ? "settings.on" : "settings.off"));
}

// Methods listed here can be called by name, as the "OpenSettings" message does, so renaming one
// also means changing the scenes that use it.
void SettingsPanel::Bind(TypeBuilder<SettingsPanel>& type) {
  CR_FIELDS(type, panel, titleLabel, musicLabel, soundLabel, languageLabel, fullScreenLabel, ghostLabel, musicValue,
            soundValue, languageValue, fullScreenValue, ghostValue, analyticsLabel, analyticsValue, mainPage,
            controlsPage, controlsFirstSelected, controlsButton, firstSelected);
  CR_METHODS(type, OpenSettings, CloseSettings, MusicDown, MusicUp, SoundDown, SoundUp, PreviousLanguage, NextLanguage,
             ToggleFullScreen, ToggleGhost, ToggleAnalytics, ShowControls, ShowSettings);
}

}  // namespace cr
