#include "game/level/camera_target_director.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/level/game_manager.h"

namespace cr {

void CameraTargetDirector::OnCreate() {
  gameManager = Runtime::Current().FindObjectOfType<GameManager>();
  if (!gameManager) Log::Info("No GameManager Found");
}

void CameraTargetDirector::OnTriggerEnter(Collider2D& /*other*/) {
  if (hasTriggered) return;
  hasTriggered = true;
  if (gameManager) gameManager->HitCameraTargetTrigger(targetsToFocus, mode);
}

}  // namespace cr
