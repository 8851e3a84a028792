#pragma once
#include <cstddef>

#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// Two channels of one length and rate, built by panning mono layers into them.
class StereoSignal {
 public:
  StereoSignal(int sampleRate, std::size_t length) : left(sampleRate, length), right(sampleRate, length) {}

  int sampleRate() const { return left.sampleRate(); }
  std::size_t size() const { return left.size(); }

  /// Adds `layer` times `gain`, placed at `pan` (−1 left, 0 centre, 1 right) with equal power,
  /// so a layer keeps its loudness wherever it sits.
  void Mix(const Signal& layer, float gain, float pan);
  void Scale(float gain);
  /// The larger of the two channels' peaks.
  float Peak() const;
  /// Over both channels.
  float Rms() const;

  Signal left;
  Signal right;
};

}  // namespace cr::sound
