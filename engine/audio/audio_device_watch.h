#pragma once
#include "engine/audio/audio_device.h"
#include "engine/core/runtime_module.h"

namespace cr {

/// Puts AudioDevice::Poll at the start of every frame: a lost output is noticed, and one that comes
/// back is taken up.
class AudioDeviceWatch : public RuntimeModule {
 public:
  void BeginFrame() override { AudioDevice::Poll(); }
};

}  // namespace cr
