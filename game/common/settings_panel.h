#pragma once
#include "engine/core/component.h"

namespace cr {

class Button;
class GameObject;
class Text;

/// The settings panel, on the root of the "Settings" template: music and sound volume in steps of
/// a tenth, the language (each of the table's languages, named in its own script), full screen,
/// whether levels race the ghost of their best run, the usage log on or off, and a page of key and
/// pad bindings (one BindingRow each).
/// Every change is stored and applied at once (PlayerSettings). It opens by the message
/// "OpenSettings" (the pause menu's and the map's settings buttons) and closes with its own button
/// or the Back key; while open it holds the selection, so keys and pads move through its rows.
class SettingsPanel : public Component {
 public:
  CR_COMPONENT(SettingsPanel, Component);

  // Scene fields.
  /// Shown while open.
  ObjectRef<GameObject> panel;
  ObjectRef<Text> titleLabel;
  ObjectRef<Text> musicLabel;
  ObjectRef<Text> soundLabel;
  ObjectRef<Text> languageLabel;
  ObjectRef<Text> fullScreenLabel;
  ObjectRef<Text> ghostLabel;
  ObjectRef<Text> musicValue;
  ObjectRef<Text> soundValue;
  ObjectRef<Text> languageValue;
  ObjectRef<Text> fullScreenValue;
  ObjectRef<Text> ghostValue;
  ObjectRef<Text> analyticsLabel;
  ObjectRef<Text> analyticsValue;
  /// The two pages: the settings above, and the controls. One is shown at a time.
  ObjectRef<GameObject> mainPage;
  ObjectRef<GameObject> controlsPage;
  /// Selected when the controls page opens.
  ObjectRef<Button> controlsFirstSelected;
  /// Selected when the controls page closes again.
  ObjectRef<Button> controlsButton;
  /// Selected when the panel opens.
  ObjectRef<Button> firstSelected;

  void OnUpdate() override;

  void OpenSettings();
  void CloseSettings();
  bool isOpen() const;
  /// Open, or closed by this frame's Back key: others leave that key alone.
  bool holdsBackKey() const;

  void MusicDown();
  void MusicUp();
  void SoundDown();
  void SoundUp();
  void PreviousLanguage();
  void NextLanguage();
  void ToggleFullScreen();
  void ToggleGhost();
  void ToggleAnalytics();
  /// The controls page in place of the settings; Back returns from it.
  void ShowControls();
  void ShowSettings();

  // Run-time state.
  /// The selection before the panel opened, given back when it closes.
  ObjectRef<GameObject> selectedBefore;

 private:
  /// Every label in the current language and every value as it stands.
  void Refresh();
  void StepLanguage(int step);
  void ShowPage(bool controls);
  /// A tenth up or down of the volume `current` reads and `store` keeps.
  void StepVolume(float (*current)(), void (*store)(float), int direction);
  /// Skips the Back key of the frame the panel opened in (it may be what opened it).
  long long openedFrame_ = -1;
  long long closedFrame_ = -1;
};

}  // namespace cr
