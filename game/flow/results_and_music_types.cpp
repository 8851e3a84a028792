/*
 * Connects names used in scene data and by-name calls to the members of the results controller and
 * the music object. Each chain registers one type, then its fields and methods; this has to run
 * before anything looks these types up by name.
 */
#include "game/flow/results_and_music_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/flow/level_end_view_controller.h"
#include "game/level/audio_manager.h"

namespace cr {

void RegisterResultsAndMusicTypes(TypeRegistry& registry) {
  // The strings are the outside contract: a member can be renamed freely as long as its string
  // stays, while changing a string breaks the scenes and buttons that use it.
  registry.Register<LevelEndViewController>("LevelEndViewController")
      .Field("levelNameLabel", &LevelEndViewController::levelNameLabel)
      .Field("levelTimeLabel", &LevelEndViewController::levelTimeLabel)
      .Field("collectedItemsLabel", &LevelEndViewController::collectedItemsLabel)
      .Field("missionsButton", &LevelEndViewController::missionsButton)
      .Field("retryButton", &LevelEndViewController::retryButton)
      .Field("nextMissionButton", &LevelEndViewController::nextMissionButton)
      .Field("overlayCanvas", &LevelEndViewController::overlayCanvas)
      .Field("eventSystem", &LevelEndViewController::eventSystem)
      .Field("maxLevels", &LevelEndViewController::maxLevels)
      .Method("HomeButtonTapped", &LevelEndViewController::HomeButtonTapped)
      .Method("RetryButtonTapped", &LevelEndViewController::RetryButtonTapped)
      .Method("NextLevelButtonTapped", &LevelEndViewController::NextLevelButtonTapped);
  // Here the field's outside name, "gameAudioClips", differs from the member it fills.
  registry.Register<AudioManager>("AudioManager")
      .Field("gameAudioClips", &AudioManager::gameAudioClipPaths_)
      .Method("GameStart", &AudioManager::GameStart)
      .Method("MissionStart", &AudioManager::MissionStart)
      .Method("MissionEnteredActionMode", &AudioManager::MissionEnteredActionMode)
      .Method("MissionExitedActionMode", &AudioManager::MissionExitedActionMode);
}

}  // namespace cr
