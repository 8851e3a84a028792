#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class Animator;
class AudioClip;
class AudioSource;
class Canvas;
class GameManager;
class Rigidbody2D;
class SpriteRenderer;
class Text;
class VehiclePhysics;

/// The hero riding the vehicle: turns the head towards points of interest or keeps it level, faces
/// forward or back, blinks, follows the vehicle's motion with the "excited" and "reversing"
/// animations, speaks clips, shows the speech bubble (collectibles tip, message of the day) and,
/// when its own collider touches the terrain, tells the game manager, which drops it out as a
/// ragdoll. Every part but the vehicle is optional: a hero without a speech canvas, head or voice
/// still rides and drops.
///
/// The head and eye sprites belong to the template (this engine's clips key numbers, not sprites);
/// the blink and the happy head only override them for a frame: each late pass first puts back
/// the sprites the previous pass covered.
class HeroController : public Component {
 public:
  CR_COMPONENT(HeroController, Component);

  // Scene fields.
  ObjectRef<AudioSource> cookieAudioSource;
  /// Speaks one clip at a time.
  ObjectRef<AudioSource> heroAudioSource;
  /// Clip paths under the assets folder ("audio/hero_excited_1.wav"), at least one each.
  std::vector<std::string> excitedClips;
  std::vector<std::string> collisionClips;
  std::string finishedClip;
  /// The hero as drawn seated; active until the drop.
  ObjectRef<GameObject> spriteHero;
  /// The loose physics hero with its Rigidbody2D; inactive until the drop.
  ObjectRef<GameObject> ragdollHero;
  /// Booleans "isExcited", "isReversing", trigger "levelComplete".
  ObjectRef<Animator> heroAnimator;
  ObjectRef<VehiclePhysics> vehiclePhysics;
  /// With a SpriteRenderer; the eye is its child, with one too.
  ObjectRef<GameObject> heroHead;
  ObjectRef<GameObject> heroEye;
  /// Art paths under assets/art.
  std::string blinkEyeSprite;
  /// Shown while a point of interest is set.
  std::string happyHeadSprite;
  /// The speech bubble; its first Image is the bubble.
  ObjectRef<Canvas> speechCanvas;
  ObjectRef<Text> speechLabel;

  // Run-time state.
  /// A message of the day waiting for the next late pass.
  std::optional<std::string> receivedMOTD;
  bool isBlinking = false;
  /// The level is finished: the head and face stop following.
  bool missionEnded = false;
  ObjectRef<SpriteRenderer> heroHeadRenderer;
  ObjectRef<SpriteRenderer> heroEyeRenderer;
  ObjectRef<Rigidbody2D> heroBody;
  ObjectRef<GameManager> gameManager;
  /// Level: the identity.
  Quat targetHeadRotation{1, 0, 0, 0};
  /// What the hero looks at; empty for nothing.
  ObjectRef<Transform> pointOfInterestTransform;
  /// The head's world rotation at the end of the previous late pass.
  Quat previousHeadRotation{1, 0, 0, 0};
  bool collecibleTipPresented = false;

  void OnStart() override;
  void OnLateUpdate() override;
  /// Terrain under the hero's own collider: the manager drops the hero (once), the bubble goes.
  void OnContactEnter(Contact2D& contact) override;

  void setGameManager(GameManager& aGameManager);
  void ShowMessage(std::string aMessage);
  void HideMessage();
  /// The "cookie_tips" text in the bubble, until driving fast acknowledges it.
  void ShowCollectiblesTip();
  void CollectibleTipSeen();
  void setPointOfInterest(Transform& cookieTransform);
  void removePointOfInterest();
  void BecomeExcited();
  void BecomeIdle();
  /// `excitedClips` at a random index below count − 1: the last clip is never chosen unless it is
  /// the only one. Null for an empty list.
  std::shared_ptr<AudioClip> RandomExcitedClip() const;
  /// As RandomExcitedClip, from `collisionClips`.
  std::shared_ptr<AudioClip> RandomCollisionClip() const;
  /// Plays `aClip` on the voice unless the voice is busy; a busy voice drops it.
  void playClip(std::shared_ptr<AudioClip> aClip);
  /// The pick-up sound, unless it is playing; the count is not used.
  void CollectedCookie(int cookieCount);
  void reachedEnd();
  /// Swaps the seated hero for the ragdoll, thrown with 20 times the vehicle's motion plus a kick
  /// up and a spin; nothing once dropped.
  void dropHero(Vec2 vehicleVelocity, float vehicleAngularVelocity);
  /// The ragdoll's speed.
  float GetVelocity() const;
  /// Fetches the message of the day from the stored "motd_url" and keeps a non-empty body for the
  /// bubble; failures show nothing.
  Routine GetMOTD();
  void SaySomethingFunny();
  /// Keeps a non-empty message, cut to its first 280 bytes, for the next late pass to show.
  void motdReceived(std::string aMessage);

  void OpenEyes();
  void CloseEyes();
  void Blink();
  void Lookforward();
  void LookBackwards();
  void LookBackWhileReversing();

 private:
  void LoadClips();
  bool AnimatorBool(const std::string& name) const;
  void SetAnimatorBool(const std::string& name, bool value);
  /// Puts back the sprites the blink and the happy head covered in the previous pass.
  void UncoverSprites();
  /// Shows `sprite` on `renderer` for this frame, keeping in `covered` what it covers.
  /// A sprite swapped out for a while; the string keeps its room between swaps, so a blink allocates nothing.
  struct CoveredSprite {
    std::string sprite;
    bool covered = false;
  };
  static void Cover(SpriteRenderer& renderer, const std::string& sprite, CoveredSprite& covered);
  static void ReserveRoom(SpriteRenderer& renderer, const std::string& sprite, CoveredSprite& covered);
  void KeepHeadLevel(bool reversing);
  void LookAtPointOfInterest(float vehicleRotation);
  /// Sets the head's world rotation so that its right axis points along `direction`; the result.
  Quat TurnHeadRight(Vec3 direction);
  /// Mirrors the head and eye sprites and puts the eye on the side the face looks to.
  void Face(bool backwards);
  static std::shared_ptr<AudioClip> RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips);

  std::vector<std::shared_ptr<AudioClip>> excitedClips_;
  std::vector<std::shared_ptr<AudioClip>> collisionClips_;
  std::shared_ptr<AudioClip> finishedClip_;
  CoveredSprite headUnderHappySprite_;
  CoveredSprite eyeUnderBlinkSprite_;
};

}  // namespace cr
