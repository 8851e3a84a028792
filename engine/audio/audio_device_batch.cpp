/*
 * Counts nested batches so that the outermost alone defers the mixer's updates and releases them
 * when it ends.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

namespace cr {
namespace {
int batchDepth = 0;
}  // namespace

AudioDevice::Batch::Batch() {
  if (batchDepth++ == 0 && IsOpen()) alDeferUpdatesSOFT();
}

AudioDevice::Batch::~Batch() {
  if (--batchDepth == 0 && IsOpen()) alProcessUpdatesSOFT();
}

}  // namespace cr
