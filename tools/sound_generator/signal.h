#pragma once
#include <cstddef>
#include <vector>

namespace cr::sound {

/// Mono samples at one rate, roughly −1..1. Loops are mixed with AddWrapped, so a tail running past
/// the end continues at the start and the loop joins without a seam.
class Signal {
 public:
  Signal(int sampleRate, std::size_t length) : sampleRate_(sampleRate), samples_(length, 0.0f) {}

  int sampleRate() const { return sampleRate_; }
  std::size_t size() const { return samples_.size(); }
  float& operator[](std::size_t index) { return samples_[index]; }
  float operator[](std::size_t index) const { return samples_[index]; }
  const std::vector<float>& samples() const { return samples_; }

  /// The sample index of a time in seconds, rounded.
  long long IndexAt(double seconds) const;
  /// Adds `value` at `index` taken modulo the length (negative indices count from the end).
  void AddWrapped(long long index, float value);
  /// Adds `value` at `index` when it lies inside; one-shots drop what falls outside.
  void Add(long long index, float value);
  /// Adds `other` times `gain`, sample by sample (same length).
  void Mix(const Signal& other, float gain);
  void Scale(float gain);
  /// Turns a loop round so that sample `start` comes first; a seamless loop stays seamless.
  void Rotate(std::size_t start);

  /// The largest magnitude.
  float Peak() const;
  /// Root mean square over the whole signal.
  float Rms() const;
  /// Scales so the peak sits at `decibels` below full scale (a negative number).
  void NormalisePeak(float decibels);

  /// Runs `filter` over the signal in place as a one-shot, starting from rest.
  template <class Filter>
  void Process(Filter& filter) {
    for (float& sample : samples_) sample = filter(sample);
  }
  /// Runs `filter` over the signal as a loop: a first pass only settles its state, so the pass
  /// that is kept starts from where the loop's end leaves it.
  template <class Filter>
  void ProcessLooped(Filter& filter) {
    for (const float sample : samples_) filter(sample);
    Process(filter);
  }

 private:
  int sampleRate_;
  std::vector<float> samples_;
};

/// Where a loop is best cut open: the index in [from, to) whose step from the sample before it is
/// the smallest in every one of `signals` (equal lengths), so the file's seam falls on the
/// calmest join rather than on a drum's onset or a waveform's edge.
std::size_t CalmestJoin(const std::vector<const Signal*>& signals, std::size_t from, std::size_t to);

/// Decibels (full scale) to a linear factor and back.
float FromDecibels(float decibels);
float ToDecibels(float linear);

}  // namespace cr::sound
