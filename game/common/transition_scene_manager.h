#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace cr {

enum class SceneTransitionStates : std::int32_t {
  SceneTransitionStartState = 0,
  SceneTransitionMidState = 1,
  SceneTransitionOutState = 2,
  SceneTransitionEndState = 3,
};

/// Changes scenes behind a full-screen fade: panel to opaque, load, panel to transparent. It
/// survives scene loads; a second copy (the start scene loads twice on a first run) removes itself.
class TransitionSceneManager : public Component {
 public:
  CR_COMPONENT(TransitionSceneManager, Component);

  /// Alpha units per second of real time.
  static constexpr float kFadeRate = 5.0f;

  // Scene fields.
  ObjectRef<Image> fadePanel;

  // Run-time state.
  SceneTransitionStates transitionState = SceneTransitionStates::SceneTransitionEndState;
  std::string targetSceneName;

  /// Faded change to `sceneName` through the scene's manager.
  static void TransitionTo(const std::string& sceneName);
  /// Adds a scene without a fade.
  static void LoadAdditive(const std::string& sceneName);
  static void UnloadAdditive(const std::string& sceneName);

  void TransitionToScene(std::string sceneName);
  void SwitchToState(SceneTransitionStates aState) { transitionState = aState; }
  void FadeIn(Image& anImage);
  void FadeOut(Image& anImage);
  void LoadScene(const std::string& sceneName);
  static void SetAlphaToImage(float alphaValue, Image& targetImage);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  float FadeStep() const;
};

}  // namespace cr
