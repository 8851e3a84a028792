#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace cr {
namespace {
// Plain globals (never destroyed) so clips and sources freed during static destruction can still ask
// whether the device is open.
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool tried = false;
bool nullBackend = false;
float listenerGain = 1;

bool NullBackendSelected() {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  return drivers && std::string_view(drivers) == "null";
}

// OpenAL Soft complains at exit about devices left open.
struct CloseAtExit {
  ~CloseAtExit() { AudioDevice::Close(); }
} closeAtExit;
}  // namespace

void AudioDevice::UseNullBackend() {
  if (tried) {
    if (!nullBackend) Log::Warning("audio: the null backend must be chosen before the device opens");
    return;
  }
  setenv("ALSOFT_DRIVERS", "null", 1);
}

void AudioDevice::StaySilentUnlessAsked() {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if (tried || (drivers && *drivers && !NullBackendSelected())) return;
  tried = true;
}

bool AudioDevice::Open() {
  if (tried) return context != nullptr;
  tried = true;
  nullBackend = NullBackendSelected();
  device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("audio: no output device, sound is off");
    return false;
  }
  context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("audio: cannot create an OpenAL context, sound is off");
    if (context) alcDestroyContext(context);
    context = nullptr;
    alcCloseDevice(device);
    device = nullptr;
    return false;
  }
  alListenerf(AL_GAIN, listenerGain);
  return true;
}

void AudioDevice::SetListenerVolume(float volume) {
  listenerGain = !(volume > 0) ? 0 : (volume > 1 ? 1 : volume);  // NaN too gives 0
  if (context) alListenerf(AL_GAIN, listenerGain);
}

float AudioDevice::listenerVolume() { return listenerGain; }

bool AudioDevice::IsOpen() { return context != nullptr; }

bool AudioDevice::UsesGameClock() { return !context || nullBackend; }

void AudioDevice::Close() {
  tried = true;
  if (context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    context = nullptr;
  }
  if (device) {
    alcCloseDevice(device);
    device = nullptr;
  }
}

}  // namespace cr
