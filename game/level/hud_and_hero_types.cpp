/*
 * Connects text names to the members of the HUD, its tutorial helpers and the hero, so that they
 * can be set and called by name. Each Register call opens one type, and the chained Field and
 * Method calls add to it. The strings are separate from the C++ identifiers: renaming a member
 * breaks the build here, but changing a string compiles and only shows up where that name is
 * looked up.
 */
#include "game/level/hud_and_hero_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/hud.h"
#include "game/level/tips_manager.h"
#include "game/level/touch_remote_tutorial_controller.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {

void RegisterHudAndHeroTypes(TypeRegistry& registry) {
  // The nine fields are the references set from outside. The vehicle, manager, pause time and
  // mission name are left out because code fills them at run time: OnStart finds the vehicle, and
  // the game manager's SetupHUD supplies itself and the mission name.
  registry.Register<HUD>("HUD")
      .Field("cookies", &HUD::cookies)
      .Field("pauseView", &HUD::pauseView)
      .Field("missionTitle", &HUD::missionTitle)
      .Field("recoveryButton", &HUD::recoveryButton)
      .Field("eventSystem", &HUD::eventSystem)
      .Field("resumeButton", &HUD::resumeButton)
      .Field("mobileControlTips", &HUD::mobileControlTips)
      .Field("touchRemoteVisualiser", &HUD::touchRemoteVisualiser)
      .Field("mobileTipsAnimator", &HUD::mobileTipsAnimator)
      .Method("GasDown", &HUD::GasDown)
      .Method("GasUp", &HUD::GasUp)
      .Method("BrakesDown", &HUD::BrakesDown)
      .Method("BrakesUp", &HUD::BrakesUp)
      .Method("PauseMenuTapPause", &HUD::PauseMenuTapPause)
      .Method("PauseMenuTapResume", &HUD::PauseMenuTapResume)
      .Method("PauseMenuTapRestart", &HUD::PauseMenuTapRestart)
      .Method("PauseMenuTapQuit", &HUD::PauseMenuTapQuit)
      .Method("RecoverButtonTapped", &HUD::RecoverButtonTapped)
      .Method("ShowRecoveryView", &HUD::ShowRecoveryView)
      .Method("HideRecoveryView", &HUD::HideRecoveryView)
      .Method("ShowGroundControlTips", &HUD::ShowGroundControlTips)
      .Method("GroundTipsCompleted", &HUD::GroundTipsCompleted)
      .Method("CollectedCookieCount", &HUD::CollectedCookieCount)
      .Method("SetCurrentMissionName", &HUD::SetCurrentMissionName);
  // Exposes the link to its HUD and the animator as fields, and its tap and animation-exit
  // handlers as methods callable by name.
  registry.Register<TipsManager>("TipsManager")
      .Field("tipsAnimator", &TipsManager::tipsAnimator)
      .Field("parentHUD", &TipsManager::parentHUD)
      .Method("GasTapped", &TipsManager::GasTapped)
      .Method("BrakeTapped", &TipsManager::BrakeTapped)
      .Method("BrakeAnimationExited", &TipsManager::BrakeAnimationExited);
  // Registered by type name alone, with no fields or methods to set or call by name.
  registry.Register<TouchRemoteTutorialController>("TouchRemoteTutorialController");
  // Method names keep the mixed capitals of the class, such as removePointOfInterest beside
  // BecomeIdle, and a lookup has to spell them the same way. Some calls the game manager makes
  // directly, such as setGameManager, setPointOfInterest, dropHero and GetMOTD, are not in this
  // list and so cannot be reached through it. Unlike the HUD, which searches for its vehicle, the
  // hero has vehiclePhysics as a registered field.
  registry.Register<HeroController>("HeroController")
      .Field("cookieAudioSource", &HeroController::cookieAudioSource)
      .Field("heroAudioSource", &HeroController::heroAudioSource)
      .Field("excitedClips", &HeroController::excitedClips)
      .Field("collisionClips", &HeroController::collisionClips)
      .Field("finishedClip", &HeroController::finishedClip)
      .Field("spriteHero", &HeroController::spriteHero)
      .Field("ragdollHero", &HeroController::ragdollHero)
      .Field("heroAnimator", &HeroController::heroAnimator)
      .Field("vehiclePhysics", &HeroController::vehiclePhysics)
      .Field("heroHead", &HeroController::heroHead)
      .Field("heroEye", &HeroController::heroEye)
      .Field("blinkEyeSprite", &HeroController::blinkEyeSprite)
      .Field("happyHeadSprite", &HeroController::happyHeadSprite)
      .Field("speechCanvas", &HeroController::speechCanvas)
      .Field("speechLabel", &HeroController::speechLabel)
      .Method("ShowMessage", &HeroController::ShowMessage)
      .Method("HideMessage", &HeroController::HideMessage)
      .Method("ShowCollectiblesTip", &HeroController::ShowCollectiblesTip)
      .Method("CollectibleTipSeen", &HeroController::CollectibleTipSeen)
      .Method("removePointOfInterest", &HeroController::removePointOfInterest)
      .Method("BecomeExcited", &HeroController::BecomeExcited)
      .Method("BecomeIdle", &HeroController::BecomeIdle)
      .Method("CollectedCookie", &HeroController::CollectedCookie)
      .Method("reachedEnd", &HeroController::reachedEnd)
      .Method("SaySomethingFunny", &HeroController::SaySomethingFunny)
      .Method("motdReceived", &HeroController::motdReceived)
      .Method("OpenEyes", &HeroController::OpenEyes)
      .Method("CloseEyes", &HeroController::CloseEyes)
      .Method("Blink", &HeroController::Blink)
      .Method("Lookforward", &HeroController::Lookforward)
      .Method("LookBackwards", &HeroController::LookBackwards)
      .Method("LookBackWhileReversing", &HeroController::LookBackWhileReversing);
}

}  // namespace cr
