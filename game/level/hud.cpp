/*
 * Runs the level's overlay. Each frame it mirrors the vehicle's stuck state in the recovery
 * button, turns the pause keys into opening or closing the menu, and passes held keys on to the
 * on-screen pedals. A press reaches the vehicle only while no menu is open, but a release gets
 * through regardless. The pause menu methods and GroundTipsCompleted throw unless SetGameManager
 * has run first. They share pauseTimestamp, which is set on pausing, dates the analytics events
 * and goes back to 0 when the menu is left.
 */
#include "game/level/hud.h"

#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/localisation.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/analytics_manager.h"
#include "game/common/control_bindings.h"
#include "game/common/settings_panel.h"
#include "game/level/game_manager.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {
namespace {

constexpr float kCookieFadeSeconds = 0.5f;
const std::string& LevelName() { return Runtime::Current().ActiveSceneName(); }

}  // namespace

void HUD::OnCreate() {
  // Hidden at once; collecting a cookie fades its image in.
  for (const ObjectRef<Image>& cookie : cookies)
    if (cookie) cookie->CrossFadeAlpha(0, 0, true);
  InstallTipsAnimation();
  if (touchRemoteVisualiser) touchRemoteVisualiser->SetActive(false);
}

// Copies the graph instead of playing the other Animator, so the HUD's own one runs it. Rebind
// comes last because it has to work on the copied states, not on those held before.
void HUD::InstallTipsAnimation() {
  Animator* own = GetComponent<Animator>();
  if (!own || !mobileTipsAnimator) return;
  own->parameters = mobileTipsAnimator->parameters;
  own->states = mobileTipsAnimator->states;
  own->transitions = mobileTipsAnimator->transitions;
  own->defaultState = mobileTipsAnimator->defaultState;
  own->Rebind();
}

void HUD::OnStart() {
  vehicleController = Runtime::Current().FindObjectOfType<VehiclePhysics>();
  HideRecoveryView();
  // The settings panel can change the language while the pause menu shows its title.
  languageListener_ = Localisation::Current().AddRefreshListener([this] {
    // A non-zero pauseTimestamp doubles as the sign that the pause menu is open.
    if (pauseTimestamp != 0) ShowMissionTitle();
  });
}

// The listener captures `this`, so it must be gone before the HUD is; otherwise a later language
// change would call into a destroyed object.
void HUD::OnDestroy() { Localisation::Current().RemoveRefreshListener(languageListener_); }

void HUD::OnPhysicsStep() {
  showRecoveryButton = vehicleController && vehicleController->GetStuckState() == stuckState::shouldRestore;
}

void HUD::OnUpdate() {
  // Applied anew every frame, so a ShowRecoveryView or HideRecoveryView called from elsewhere
  // lasts only until the next update.
  if (showRecoveryButton) {
    ShowRecoveryView();
  } else {
    HideRecoveryView();
  }
  // The recovery button's keys work while the button shows.
  if (showRecoveryButton && !MenuOpen() && ControlBindings::Pressed(ControlAction::Recover)) RecoverButtonTapped();
  const bool settingsTakeBack = settingsPanel && settingsPanel->holdsBackKey();
  // Back (Escape, the pad's B or Back) always toggles the menu; the pause binding does too.
  const bool pauseKey = Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown("Cancel") ||
                        ControlBindings::Pressed(ControlAction::Pause);
  // Testing gameManager here keeps the two calls below from throwing in a level without one. While
  // the settings panel holds the Back key, the pause binding is ignored as well.
  if (gameManager && !settingsTakeBack && pauseKey) {
    if (gameManager->IsPaused()) {
      PauseMenuTapResume();
    } else {
      PauseMenuTapPause();
    }
  }
  // Comes after the pause handling so that it works with the menu state this frame's keys have
  // left behind.
  FollowKeysAndPad();
}

void HUD::OnFocusChanged(bool /*hasFocus*/) {
  // Gaining and losing focus alike: the fingers that held the controls are gone either way.
  GasUp();
  BrakesUp();
  // The IsPaused test matters because PauseMenuTapPause toggles: without it, a focus change with
  // the menu open would resume the level.
  if (gameManager && !gameManager->IsPaused()) PauseMenuTapPause();
}

bool HUD::MenuOpen() const {
  return (gameManager && gameManager->IsPaused()) || (settingsPanel && settingsPanel->isOpen());
}

void HUD::FollowKeysAndPad() {
  // The arrow keys move through an open menu: they must not also hold the pedals behind it.
  const bool free = !MenuOpen();
  // The held state is sent every frame, so an open menu sends false even while the key stays down,
  // and a key still down when the menu closes counts as held again.
  if (gasButton) gasButton->SetHeldByDevice(free && ControlBindings::Held(ControlAction::Gas));
  if (brakeButton) brakeButton->SetHeldByDevice(free && ControlBindings::Held(ControlAction::Brake));
}

// A press behind a menu is dropped, not remembered. GasUp has no such test, so a pedal pressed
// before the menu opened can still be let go. The brake pair works the same way.
void HUD::GasDown() {
  if (vehicleController && !MenuOpen()) vehicleController->SetUserControlGas(true);
}

void HUD::GasUp() {
  if (vehicleController) vehicleController->SetUserControlGas(false);
}

void HUD::BrakesDown() {
  if (vehicleController && !MenuOpen()) vehicleController->SetUserControlBrake(true);
}

void HUD::BrakesUp() {
  if (vehicleController) vehicleController->SetUserControlBrake(false);
}

GameManager& HUD::Manager() const {
  if (!gameManager) throw std::runtime_error("Game Manager required");
  return *gameManager;
}

void HUD::SetGameManager(GameManager& aManager) { gameManager = &aManager; }

void HUD::SendPauseMenuEvent(const std::string& name, bool sincePause) const {
  const float sinceLoad = Time::timeSinceLevelLoad();
  AnalyticsSink::Params params{{"time_since_load", sinceLoad}};
  // Paused at 12.5 s and resumed at 20 s, this gives 7.5. Callers must therefore send the event
  // before they set pauseTimestamp back to 0.
  if (sincePause) params.emplace_back("time_since_pause", static_cast<double>(sinceLoad) - pauseTimestamp);
  params.emplace_back("level", LevelName());
  AnalyticsSink::Current().LogEvent(name, params);
}

void HUD::PauseMenuTapPause() {
  // Fetched first, so that a missing manager throws before any view, sound or timestamp has
  // changed.
  GameManager& manager = Manager();
  if (manager.IsPaused()) {
    PauseMenuTapResume();
    return;
  }
  SendPauseMenuEvent("game_pause_menu_pause_tapped", false);
  pauseTimestamp = Time::timeSinceLevelLoad();
  if (pauseView) pauseView->SetActive(true);
  if (eventSystem && resumeButton) eventSystem->SetSelectedGameObject(&resumeButton->gameObject());

  ShowMissionTitle();
  if (pauseSound) pauseSound->Play();
  // Must precede FollowKeysAndPad, which lets the device-held pedals go only once MenuOpen sees
  // the manager paused.
  manager.Pause();
  // The keys and fingers that held the pedals let go: nothing starts or drives behind the menu.
  FollowKeysAndPad();
  // These clear the vehicle's input directly, which also covers a pedal held by a finger rather
  // than a key.
  GasUp();
  BrakesUp();
}

void HUD::ShowMissionTitle() {
  if (!missionTitle) return;
  const std::string title = Localisation::Current().Get("paused_menu_mission_title");
  const std::string mission = ConvertNumerals(currentMissionName);
  // Arabic reads right to left: the number comes first in the string.
  missionTitle->SetText(Localisation::Current().CurrentLanguage() == "Arabic" ? mission + " " + title
                                                                              : title + " " + mission);
}

void HUD::PauseMenuTapResume() {
  GameManager& manager = Manager();
  SendPauseMenuEvent("game_pause_menu_resume_tapped", true);
  pauseTimestamp = 0;
  if (pauseView) pauseView->SetActive(false);
  if (resumeSound) resumeSound->Play();
  manager.Resume();
}

// Restart and quit leave the panel up: the scene change takes it away.
void HUD::PauseMenuTapRestart() {
  GameManager& manager = Manager();
  SendPauseMenuEvent("game_pause_menu_restart", true);
  pauseTimestamp = 0;
  manager.Restart();
}

void HUD::PauseMenuTapQuit() {
  GameManager& manager = Manager();
  SendPauseMenuEvent("game_pause_menu_quit", true);
  pauseTimestamp = 0;
  manager.Quit();
}

void HUD::RecoverButtonTapped() {
  if (!vehicleController) return;
  AnalyticsManager::logEvent("game_level_" + LevelName() + "_recover_tapped", vehicleController->gameObject());
  vehicleController->RestoreStuckVehicle();
}

void HUD::ShowRecoveryView() {
  if (recoveryButton) recoveryButton->gameObject().SetActive(true);
}

void HUD::HideRecoveryView() {
  if (recoveryButton) recoveryButton->gameObject().SetActive(false);
}

void HUD::ShowGroundControlTips() {
  if (mobileControlTips) mobileControlTips->SetActive(true);
}

// The overlay is hidden before Manager() is asked for, so it leaves the screen even if that
// throws.
void HUD::GroundTipsCompleted() {
  if (mobileControlTips) mobileControlTips->SetActive(false);
  Manager().HUDCompletedGroundTips();
}

void HUD::CollectedCookieCount(int count) {
  // Count 1 picks index 0. A count of 0 becomes -1 and, cast to an unsigned type, a huge index, so
  // at() throws for it too. An empty reference in the list is passed over.
  if (Image* cookie = cookies.at(static_cast<std::size_t>(count - 1)).Get())
    cookie->CrossFadeAlpha(1, kCookieFadeSeconds, true);
}

std::string HUD::ConvertNumerals(const std::string& text) {
  return Localisation::Current().CurrentLanguage() == "Arabic" ? ToArabicDigits(text) : text;
}

// The run-time fields stay out of the binding: the manager is handed over in code and OnStart
// finds the vehicle.
void HUD::Bind(TypeBuilder<HUD>& type) {
  CR_FIELDS(type, cookies, pauseView, missionTitle, recoveryButton, gasButton, brakeButton, settingsPanel, eventSystem,
            resumeButton, pauseSound, resumeSound, mobileControlTips, touchRemoteVisualiser, mobileTipsAnimator);
  CR_METHODS(type, GasDown, GasUp, BrakesDown, BrakesUp, PauseMenuTapPause, PauseMenuTapResume, PauseMenuTapRestart,
             PauseMenuTapQuit, RecoverButtonTapped, ShowRecoveryView, HideRecoveryView, ShowGroundControlTips,
             GroundTipsCompleted, CollectedCookieCount, SetCurrentMissionName);
}

}  // namespace cr
