#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cr {

class Animator;
class AudioSource;
class Button;
class EventSystem;
class GameManager;
class Image;
class SettingsPanel;
class Text;
class VehiclePhysics;

/// The level's screen overlay: gas and brake controls, cookie counter, recovery button, pause menu
/// and the ground-control tutorial. Spawned from the "HUD" template on the root of which it sits;
/// the game manager hands it itself and the mission name, the HUD finds the vehicle.
///
/// The on-screen controls' press and release call GasDown/GasUp and BrakesDown/BrakesUp. Keys and
/// pads hold those same on-screen controls, so they drive, move the tutorial on and show the pedal
/// pressed exactly as a finger does: Right arrow or D, a pad's right trigger or right shoulder is
/// gas; Left arrow or A, the left trigger or left shoulder is brake. The pad's A and B stay with
/// the menus ("Submit" and "Cancel"), so that resuming with A does not also touch the gas.
class HUD : public Component {
 public:
  CR_COMPONENT(HUD, Component);

  // Scene fields.
  /// One image per cookie of the level, in collection order (three).
  std::vector<ObjectRef<Image>> cookies;
  ObjectRef<GameObject> pauseView;
  ObjectRef<Text> missionTitle;
  ObjectRef<Button> recoveryButton;
  /// The on-screen pedals, which the keys and pads hold.
  ObjectRef<Button> gasButton;
  ObjectRef<Button> brakeButton;
  /// The settings panel opened from the pause menu; it takes the Back key while open.
  ObjectRef<SettingsPanel> settingsPanel;
  /// Selects the resume button when the pause menu opens.
  ObjectRef<EventSystem> eventSystem;
  ObjectRef<Button> resumeButton;
  /// Chimes of the pause menu opening and closing.
  ObjectRef<AudioSource> pauseSound;
  ObjectRef<AudioSource> resumeSound;
  /// The ground-control tutorial overlay.
  ObjectRef<GameObject> mobileControlTips;
  /// Deactivated when the HUD is created: nothing in the game shows it.
  ObjectRef<GameObject> touchRemoteVisualiser;
  /// A state machine whose graph the HUD's own Animator (on its object) takes at creation.
  ObjectRef<Animator> mobileTipsAnimator;

  // Run-time state.
  /// The level's vehicle, found by type when the scene starts.
  ObjectRef<VehiclePhysics> vehicleController;
  ObjectRef<GameManager> gameManager;
  /// The vehicle asks for recovery; sampled every physics step.
  bool showRecoveryButton = false;
  /// Time since the level loaded when the pause menu opened; 0 while it is closed.
  double pauseTimestamp = 0;
  /// The mission number shown in the pause menu ("1" for scene "0").
  std::string currentMissionName;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;
  void OnFocusChanged(bool hasFocus) override;

  void GasDown();
  void GasUp();
  void BrakesDown();
  void BrakesUp();

  /// Opens the pause menu, or resumes when the level is already paused.
  void PauseMenuTapPause();
  void PauseMenuTapResume();
  void PauseMenuTapRestart();
  void PauseMenuTapQuit();
  void RecoverButtonTapped();
  void ShowRecoveryView();
  void HideRecoveryView();
  void ShowGroundControlTips();
  /// Hides the tutorial and has the manager record it as seen.
  void GroundTipsCompleted();
  /// Fades in the image of the `count`th cookie (1 is the first); throws beyond the images.
  void CollectedCookieCount(int count);
  void SetCurrentMissionName(std::string aName) { currentMissionName = std::move(aName); }
  void SetGameManager(GameManager& aManager);
  /// In Arabic, ASCII digits become Extended Arabic-Indic ones; other languages keep the text.
  static std::string ConvertNumerals(const std::string& text);

 private:
  /// The manager; throws "Game Manager required" without one.
  GameManager& Manager() const;
  void InstallTipsAnimation();
  /// With the time since the level loaded, the time spent paused when `sincePause`, and the level.
  void SendPauseMenuEvent(const std::string& name, bool sincePause) const;
  /// The pause menu or the settings panel is up: the pedals are let go and take no press.
  bool MenuOpen() const;
  void FollowKeysAndPad();
  /// The pause menu's title in the current language.
  void ShowMissionTitle();

  std::uint64_t languageListener_ = 0;
};

}  // namespace cr
