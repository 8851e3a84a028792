/*
 * Hands the zone's scene-set objects and mode to the game manager once, on the first trigger
 * entry.
 */
#include "game/level/camera_target_director.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/level/game_manager.h"

namespace cr {

void CameraTargetDirector::OnCreate() {
  gameManager = Runtime::Current().FindObjectOfType<GameManager>();
  if (!gameManager) Log::Info("No GameManager Found");
}

void CameraTargetDirector::OnTriggerEnter(Collider2D& /*other*/) {
  if (hasTriggered) return;
  // Set before the manager is checked, so the first entry uses the zone up even without a manager.
  hasTriggered = true;
  if (gameManager) gameManager->HitCameraTargetTrigger(targetsToFocus, mode);
}

void CameraTargetDirector::Bind(TypeBuilder<CameraTargetDirector>& type) { CR_FIELDS(type, targetsToFocus, mode); }

}  // namespace cr
