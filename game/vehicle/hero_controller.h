#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class GameManager;

/// The hero riding the vehicle: speech bubble, mood, point of interest and the drop out of the
/// vehicle when its own body touches the ground.
class HeroController : public Component {
 public:
  /// The hero as drawn seated in the vehicle; active until the drop.
  ObjectRef<GameObject> spriteHero;
  /// The loose physics hero; inactive until the drop.
  ObjectRef<GameObject> ragdollHero;
  ObjectRef<Transform> pointOfInterestTransform;
  std::string speechText;
  bool speechVisible = false;
  bool isExcited = false;
  bool missionEnded = false;
  bool dropped = false;
  bool collecibleTipPresented = false;

  void setGameManager(GameManager& aGameManager) { gameManager_ = &aGameManager; }
  void ShowMessage(const std::string& aMessage);
  void HideMessage();
  void ShowCollectiblesTip();
  void setPointOfInterest(Transform& target) { pointOfInterestTransform = &target; }
  void removePointOfInterest() { pointOfInterestTransform.Reset(); }
  void BecomeExcited() { isExcited = true; }
  void BecomeIdle() { isExcited = false; }
  void CollectedCookie(int /*cookieCount*/) {}
  void reachedEnd() { missionEnded = true; }
  /// Swaps the seated hero for the ragdoll, thrown with the vehicle's motion.
  void dropHero(Vec2 vehicleVelocity, float vehicleAngularVelocity);
  Routine GetMOTD();

  void OnContactEnter(Contact2D& contact) override;

 private:
  ObjectRef<GameManager> gameManager_;
};

}  // namespace cr
