#pragma once
#include <string>

#include "engine/core/component.h"

namespace cr {

class GameManager;

/// The level's heads-up display: gas and brake controls, cookie count, tutorial. On a keyboard the
/// right arrow (or D) is gas and the left arrow (or A) brake; a gamepad's triggers work the same.
class HUD : public Component {
 public:
  ObjectRef<GameManager> gameManager;
  /// The level number shown to the player ("1" for scene "0").
  std::string currentMissionName;
  int shownCookieCount = 0;
  bool showingGroundControlTips = false;

  void ShowGroundControlTips() { showingGroundControlTips = true; }
  void CollectedCookieCount(int count) { shownCookieCount = count; }
  void GasDown() { gasHeld_ = true; }
  void GasUp() { gasHeld_ = false; }
  void BrakeDown() { brakeHeld_ = true; }
  void BrakeUp() { brakeHeld_ = false; }

  void OnUpdate() override;

 private:
  bool gasHeld_ = false;
  bool brakeHeld_ = false;
};

}  // namespace cr
