#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "engine/audio/audio_permission.h"
#include "engine/audio/openal_extensions.h"
#include "engine/core/log.h"

namespace cr {
namespace {
// Plain globals (never destroyed) so clips and sources freed during static destruction can still ask
// whether the device is open.
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool tried = false;
bool nullBackend = false;
// An output was asked for (not kept silent on purpose): Poll looks for one while there is none.
bool wanted = false;
unsigned currentGeneration = 0;
std::chrono::steady_clock::time_point lastAttempt{};
constexpr auto kRetryEvery = std::chrono::seconds(3);
int batchDepth = 0;
float listenerGain = 1;

// Only the exact value "null" counts, wherever it was set; a list of drivers that includes it does
// not.
bool NullBackendSelected() {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  return drivers && std::string_view(drivers) == "null";
}

// OpenAL Soft complains at exit about devices left open.
struct CloseAtExit {
  // Close may already have run by then; a second call finds null pointers and does nothing.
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

namespace {

bool Connected() { return openal_extensions::Connected(device); }

void CloseOutput() {
  if (context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    context = nullptr;
    ++currentGeneration;
  }
  if (device) {
    alcCloseDevice(device);
    device = nullptr;
  }
}

/// The default output with a current context; `quiet` leaves failures unreported (retries).
bool OpenOutput(bool quiet) {
  lastAttempt = std::chrono::steady_clock::now();
  device = alcOpenDevice(nullptr);
  if (!device) {
    if (!quiet) Log::Warning("audio: no output device, sound is off");
    return false;
  }
  context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (!quiet) Log::Warning("audio: cannot create an OpenAL context, sound is off");
    if (context) alcDestroyContext(context);
    context = nullptr;
    alcCloseDevice(device);
    device = nullptr;
    return false;
  }
  ++currentGeneration;
  alListenerf(AL_GAIN, listenerGain);
  return true;
}

}  // namespace

bool AudioDevice::Open() {
  if (tried) return context != nullptr;
  tried = true;
  wanted = true;
  nullBackend = NullBackendSelected();
  // Held back, Poll opens it once the platform allows.
  return audio_permission::Granted() && OpenOutput(false);
}

void AudioDevice::Poll() {
  if (context && !Connected()) {
    Log::Warning("audio: the output device is gone, sound is off until one is back");
    CloseOutput();
    return;
  }
  if (context || !wanted || !audio_permission::Granted()) return;
  if (lastAttempt == std::chrono::steady_clock::time_point{}) {  // held back until now
    OpenOutput(false);
    return;
  }
  if (std::chrono::steady_clock::now() - lastAttempt < kRetryEvery) return;
  if (OpenOutput(true)) Log::Info("audio: an output device is back, sound is on");
}

bool AudioDevice::Reopen() {
  CloseOutput();
  tried = true;
  wanted = true;
  return OpenOutput(false);
}

unsigned AudioDevice::generation() { return currentGeneration; }

void AudioDevice::SetListenerVolume(float volume) {
  listenerGain = !(volume > 0) ? 0 : (volume > 1 ? 1 : volume);  // NaN too gives 0
  if (context) alListenerf(AL_GAIN, listenerGain);
}

float AudioDevice::listenerVolume() { return listenerGain; }

bool AudioDevice::IsOpen() { return context != nullptr; }

// A device that went away stops its sources: positions follow the game clock from then on, even
// before the next Poll closes it.
bool AudioDevice::UsesGameClock() { return !context || nullBackend || !Connected(); }

void AudioDevice::Close() {
  tried = true;
  wanted = false;
  CloseOutput();
}

AudioDevice::Batch::Batch() {
  if (batchDepth++ == 0 && context) openal_extensions::DeferUpdates();
}

AudioDevice::Batch::~Batch() {
  if (--batchDepth == 0 && context) openal_extensions::ProcessUpdates();
}

}  // namespace cr
