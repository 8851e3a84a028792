/*
 * Plays the intro as a chain of spawned frames: LoadFrame starts one, its completion callback
 * destroys it and LoadFrame runs again. Frames ask for sounds by index through a second callback.
 * The intro ends either by skipping, which fades an image in before going to the main menu, or by
 * completion, which goes to the start scene. Both ways record their outcome under "seenIntro".
 */
#include "game/flow/intro_scene_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/services/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/common/analytics_manager.h"
#include "game/common/transition_scene_manager.h"
#include "game/flow/intro_frame_controller.h"

namespace cr {
namespace {

// Alpha units per second: the skip fade takes half a second.
constexpr float kSkipFadeRate = 2.0f;

/// The mouse button held or a finger on the screen; a finger reported in the frame it is lifted
/// is no longer on it.
bool ScreenTouched() {
  if (Input::GetMouseButton(0)) return true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const TouchPhase phase = Input::GetTouch(i).phase;
    if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
  }
  return false;
}

// An unset path gives a null clip, which FrameRequestedEffect tests for, so that sound is simply
// left out.
std::shared_ptr<AudioClip> LoadClip(const std::string& path) { return path.empty() ? nullptr : AudioClip::Load(path); }

}  // namespace

void IntroSceneController::OnCreate() {
  explosionClip = LoadClip(explosionClipPath_);
  hornClip = LoadClip(hornClipPath_);
  introLoop = LoadClip(introLoopPath_);
  menuLoop = LoadClip(menuLoopPath_);
}

void IntroSceneController::OnStart() {
  // The comic can run for a while without input, which would otherwise let the screen go dark.
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  LoadFrame();
}

// frameIndex is the next frame to spawn, so it runs one ahead of the frame on screen. After the
// last frame it equals the count and wraps to 0.
void IntroSceneController::LoadFrame() {
  if (introFrames.empty()) return;
  const int count = static_cast<int>(introFrames.size());
  if (frameIndex >= count) frameIndex = 0;
  // The last frame has its own way on, so the skip control is taken away before it appears.
  if (frameIndex == count - 1) {
    if (skipCanvas) skipCanvas->SetActive(false);
    if (skipIntroButton) {
      skipIntroButton->SetEnabled(false);
      skipIntroButton->gameObject().SetActive(false);
    }
  }
  GameObject* frame = Runtime::Current().Spawn(introFrames[static_cast<std::size_t>(frameIndex)], Vec3(0));
  if (!frame) return;
  frame->name = "Frame" + std::to_string(frameIndex);
  currentFrameController = frame->GetComponent<IntroFrameController>();
  if (currentFrameController) {
    // Both callbacks are set before the animation starts, so an event at its very beginning finds
    // them. They capture this, so the controller has to outlive its frames.
    currentFrameController->completion = [this] { FrameCompleted(); };
    currentFrameController->sfxTrigger = [this](int index) { FrameRequestedEffect(index); };
    currentFrameController->StartAnimation();
  }
  ++frameIndex;
}

void IntroSceneController::FrameCompleted() {
  if (currentFrameController) Destroy(currentFrameController->gameObject());
  LoadFrame();
}

void IntroSceneController::FrameRequestedEffect(int index) {
  switch (index) {
    case 0:
      if (sfxAudioSource && explosionClip) sfxAudioSource->PlayOneShot(explosionClip);
      break;
    case 1:
      if (sfxAudioSource && hornClip) sfxAudioSource->PlayOneShot(hornClip);
      break;
    case 2:
      // Played once per request, while the menu music below is set as the source's clip so that it
      // can loop.
      if (bgmAudioSource && introLoop) bgmAudioSource->PlayOneShot(introLoop);
      break;
    case 3:
      if (bgmAudioSource && menuLoop) {
        bgmAudioSource->SetClip(menuLoop);
        bgmAudioSource->SetLoop(true);
        bgmAudioSource->Play();
      }
      break;
    default:
      break;
  }
}

void IntroSceneController::OnUpdate() {
  // Once a skip has begun, input is no longer read, so it can't be logged or started twice.
  if (skipIntroTapped) {
    if (skipFadeComplete) return;
    // The exact comparison with 1 works because std::min returns exactly 1.0f at the end. The
    // transition is requested one update later, and skipFadeComplete keeps it from being requested
    // again.
    if (skipIntroFadeValue != 1) {
      skipIntroFadeValue = std::min(skipIntroFadeValue + kSkipFadeRate * Time::deltaTime(), 1.0f);
      if (skipIntroFadeImage) skipIntroFadeImage->color.a = skipIntroFadeValue;
    } else {
      TransitionSceneManager::TransitionTo("MainMenu");
      skipFadeComplete = true;
    }
    return;
  }
  // Back / Escape is the skip control of a keyboard or a pad, while the skip control is offered.
  if (Input::GetButtonDown("Cancel") && skipIntroButton && skipIntroButton->isActiveAndEnabled()) {
    SkipIntroButtonTapped();
    return;
  }
  const bool touching = ScreenTouched();
  Animator* animator = skipIntroButtonAnimator.Get();
  // "screenTapped" still holds the previous update's touch here, as it is written only below. A
  // first touch therefore just sets the flag; skipping takes a touch on two updates in a row with
  // the animator in its "Show" state.
  if (touching && animator && animator->GetBool("screenTapped") && animator->currentStateName() == "Show")
    SkipIntroButtonTapped();
  if (animator) animator->SetBool("screenTapped", touching);
}

// Reached from the button, the Back key and a touch. It only raises skipIntroTapped; OnUpdate then
// does the fade and the scene change.
void IntroSceneController::SkipIntroButtonTapped() {
  Preferences& prefs = Preferences::Current();
  AnalyticsManager::logEvent("skipped_intro", {{"time_since_load", Time::timeSinceLevelLoad()},
                                               {"seen_flag", std::int64_t{prefs.GetInt("seenIntro")}}});
  // Stored after the event above has logged the earlier value. A skip leaves -1 and a completed
  // intro 1, so the two can be told apart.
  prefs.SetInt("seenIntro", -1);
  skipIntroTapped = true;
  if (skipIntroButton) skipIntroButton->SetEnabled(false);
  if (skipIntroButtonAnimator) skipIntroButtonAnimator->SetBool("skipButtonTapped", true);
}

void IntroSceneController::StartGameButtonTapped() {
  AnalyticsManager::logEvent("completed_intro");
  Preferences::Current().SetInt("seenIntro", 1);
  Preferences::Current().Flush();
  TransitionSceneManager::TransitionTo("StartScene");
}

void IntroSceneController::Bind(TypeBuilder<IntroSceneController>& type) {
  CR_FIELDS(type, sfxAudioSource, bgmAudioSource, skipCanvas, skipIntroButton, skipIntroFadeImage,
            skipIntroButtonAnimator);
  CR_ASSET_FIELDS(type, Template, introFrames);
  // These fields fill the path strings, not the clips; OnCreate loads the clips from them.
  type.Field("explosionClip", &Self::explosionClipPath_, AssetKind::Sound);
  type.Field("hornClip", &Self::hornClipPath_, AssetKind::Sound);
  type.Field("introLoop", &Self::introLoopPath_, AssetKind::Sound);
  type.Field("menuLoop", &Self::menuLoopPath_, AssetKind::Sound);
  CR_METHODS(type, LoadFrame, FrameCompleted, FrameRequestedEffect, SkipIntroButtonTapped, StartGameButtonTapped);
}

}  // namespace cr
