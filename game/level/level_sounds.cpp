/*
 * Pauses the level's playing sounds and remembers exactly those, so that Resume does not start
 * sources that were already silent.
 */
#include "game/level/level_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "game/common/audio_manager.h"

namespace cr {

void LevelSounds::Pause() {
  for (AudioSource* source : Runtime::Current().FindObjectsOfType<AudioSource>()) {
    if (!source->isPlaying() || source->GetComponent<AudioManager>() || source->gameObject().GetComponentInParent<Canvas>())
      continue;
    source->Pause();
    paused_.emplace_back(source);
  }
}

void LevelSounds::Resume() {
  // A source that no longer exists by now gives null and is skipped.
  for (const ObjectRef<AudioSource>& source : paused_)
    if (AudioSource* sound = source.Get()) sound->UnPause();
  paused_.clear();
}

}  // namespace cr
