/*
 * Runs a scene change as a small state machine, advanced once per update: Start raises the panel's
 * alpha, Mid loads the target, Out lowers the alpha and End idles. TransitionTo finds the living
 * manager and hands it the scene name; without a manager it loads directly. Without a panel the
 * fade states pass straight on, so the load still happens.
 */
#include "game/common/transition_scene_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace cr {

void TransitionSceneManager::TransitionTo(const std::string& sceneName) {
  auto* manager = Runtime::Current().FindObjectOfType<TransitionSceneManager>();
  if (!manager) {
    // Only a scene started on its own (a test, --scene) lacks one: change without the fade.
    Log::Warning("no TransitionSceneManager: loading '" + sceneName + "' without a fade");
    Runtime::Current().LoadScene(sceneName);
    return;
  }
  manager->TransitionToScene(sceneName);
}

void TransitionSceneManager::LoadAdditive(const std::string& sceneName) {
  Runtime::Current().LoadScene(sceneName, LoadSceneMode::Additive);
}

void TransitionSceneManager::UnloadAdditive(const std::string& sceneName) {
  Runtime::Current().UnloadSceneAsync(sceneName);
}

// A call during a running fade replaces the target and goes back to Start. The fade then continues
// from the panel's present alpha, so the picture doesn't jump.
void TransitionSceneManager::TransitionToScene(std::string sceneName) {
  targetSceneName = std::move(sceneName);
  SwitchToState(SceneTransitionStates::SceneTransitionStartState);
}

void TransitionSceneManager::OnCreate() {
  if (Runtime::Current().DiscardSecondCopy(*this)) return;
  DontDestroyOnLoad(gameObject());
  if (transform().childCount() > 0) fadePanel = transform().GetChild(0).gameObject().GetComponent<Image>();
  // With no change pending, starts by fading the panel away to uncover the first scene; the
  // default End state would leave it as it is.
  if (targetSceneName.empty()) SwitchToState(SceneTransitionStates::SceneTransitionOutState);
}

void TransitionSceneManager::OnUpdate() {
  switch (transitionState) {
    case SceneTransitionStates::SceneTransitionStartState:
      if (fadePanel) {
        FadeIn(*fadePanel);
      } else {
        SwitchToState(SceneTransitionStates::SceneTransitionMidState);
      }
      break;
    case SceneTransitionStates::SceneTransitionMidState:
      LoadScene(targetSceneName);
      break;
    case SceneTransitionStates::SceneTransitionOutState:
      if (fadePanel) {
        FadeOut(*fadePanel);
      } else {
        SwitchToState(SceneTransitionStates::SceneTransitionEndState);
      }
      break;
    case SceneTransitionStates::SceneTransitionEndState:
      break;
  }
}

// At a time scale of 0.5, a real frame of 0.02 s has a delta of 0.01, and 5 / 0.5 * 0.01 gives
// 0.1, the same as 5 * 0.02 at full speed. The test for zero also avoids a division by zero.
float TransitionSceneManager::FadeStep() const {
  // Dividing by the time scale keeps the fade on real time; a stopped clock stops it.
  const float scale = Time::timeScale();
  return scale > 0 ? (kFadeRate / scale) * Time::deltaTime() : 0.0f;
}

// Tests the alpha before stepping it, so the state changes on the update after the panel has
// become fully opaque. SetAlphaToImage clamps to exactly 1, which is what ends the fade.
void TransitionSceneManager::FadeIn(Image& anImage) {
  const float alpha = fadePanel ? fadePanel->color.a : anImage.color.a;
  if (alpha < 1) {
    SetAlphaToImage(alpha + FadeStep(), anImage);
  } else {
    SwitchToState(SceneTransitionStates::SceneTransitionMidState);
  }
}

void TransitionSceneManager::FadeOut(Image& anImage) {
  const float alpha = fadePanel ? fadePanel->color.a : anImage.color.a;
  if (alpha > 0) {
    SetAlphaToImage(alpha - FadeStep(), anImage);
  } else {
    SwitchToState(SceneTransitionStates::SceneTransitionEndState);
  }
}

void TransitionSceneManager::LoadScene(const std::string& sceneName) {
  Runtime::Current().LoadScene(sceneName);
  // OnUpdate passes targetSceneName itself as sceneName, so it may be cleared only after the load
  // call has used it.
  targetSceneName.clear();
  SwitchToState(SceneTransitionStates::SceneTransitionOutState);
}

void TransitionSceneManager::SetAlphaToImage(float alphaValue, Image& targetImage) {
  targetImage.color.a = alphaValue < 0 ? 0.0f : std::min(alphaValue, 1.0f);
}

void TransitionSceneManager::Bind(TypeBuilder<TransitionSceneManager>& type) {
  CR_FIELDS(type, fadePanel);
  CR_METHODS(type, TransitionToScene);
}

}  // namespace cr
