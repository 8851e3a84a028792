#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace cr {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clipPath_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace cr
