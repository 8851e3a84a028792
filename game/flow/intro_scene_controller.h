#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cr {

class Animator;
class AudioClip;
class AudioSource;
class Button;
class Image;
class IntroFrameController;

/// The intro comic on the object "IntroController": spawns the frames one after another from
/// their templates, plays each frame's animation and its sounds, and ends the intro either by the
/// final frame's tap (back to the start scene, intro seen) or by the skip control (a 0.5 s fade,
/// then the map, intro skipped).
class IntroSceneController : public Component {
 public:
  CR_COMPONENT(IntroSceneController, Component);

  ObjectRef<AudioSource> sfxAudioSource;
  ObjectRef<AudioSource> bgmAudioSource;
  /// Frame templates, in playing order.
  std::vector<std::string> introFrames;
  ObjectRef<GameObject> skipCanvas;
  ObjectRef<Button> skipIntroButton;
  ObjectRef<Image> skipIntroFadeImage;
  /// Booleans "screenTapped" and "skipButtonTapped"; a state "Show".
  ObjectRef<Animator> skipIntroButtonAnimator;

  // Run-time state.
  /// Effects 0 to 3, loaded from the paths the scene gives (fields explosionClip, hornClip,
  /// introLoop, menuLoop).
  std::shared_ptr<AudioClip> explosionClip;
  std::shared_ptr<AudioClip> hornClip;
  std::shared_ptr<AudioClip> introLoop;
  std::shared_ptr<AudioClip> menuLoop;
  int frameIndex = 0;
  ObjectRef<IntroFrameController> currentFrameController;
  bool skipIntroTapped = false;
  bool skipFadeComplete = false;
  float skipIntroFadeValue = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void LoadFrame();
  void FrameCompleted();
  void FrameRequestedEffect(int index);
  void SkipIntroButtonTapped();
  void StartGameButtonTapped();

 private:
  std::string explosionClipPath_;
  std::string hornClipPath_;
  std::string introLoopPath_;
  std::string menuLoopPath_;
};

}  // namespace cr
