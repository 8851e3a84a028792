/*
 * Holds the sample arithmetic for building sounds: adding values with or without wrapping, mixing,
 * levelling, and turning a loop to start elsewhere. Levels are linear inside the buffer, and
 * decibels are converted only at the edges. CalmestJoin only finds an index, which suits Rotate as
 * the new start.
 */
#include "tools/sound_generator/signal.h"

#include <algorithm>
#include <cmath>

namespace cr::sound {

long long Signal::IndexAt(double seconds) const { return std::llround(seconds * sampleRate_); }

void Signal::AddWrapped(long long index, float value) {
  const auto length = static_cast<long long>(samples_.size());
  // The remainder keeps the sign of the index, so the length is added back: with 100 samples, -1
  // becomes 99. The signal must not be empty.
  const long long wrapped = ((index % length) + length) % length;
  samples_[static_cast<std::size_t>(wrapped)] += value;
}

void Signal::Add(long long index, float value) {
  if (index >= 0 && index < static_cast<long long>(samples_.size())) samples_[static_cast<std::size_t>(index)] += value;
}

void Signal::Mix(const Signal& other, float gain) {
  for (std::size_t i = 0; i < samples_.size() && i < other.size(); ++i) samples_[i] += other[i] * gain;
}

void Signal::Scale(float gain) {
  for (float& sample : samples_) sample *= gain;
}

void Signal::Rotate(std::size_t start) {
  std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(start % samples_.size()),
              samples_.end());
}

float Signal::Peak() const {
  float peak = 0.0f;
  for (const float sample : samples_) peak = std::max(peak, std::abs(sample));
  return peak;
}

float Signal::Rms() const {
  double sum = 0.0;
  // Summed in double, so small squares are not lost against a large total.
  for (const float sample : samples_) sum += static_cast<double>(sample) * sample;
  return samples_.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

void Signal::NormalisePeak(float decibels) {
  const float peak = Peak();
  // Silence has no peak to divide by and stays as it is.
  if (peak > 0.0f) Scale(FromDecibels(decibels) / peak);
}

std::size_t CalmestJoin(const std::vector<const Signal*>& signals, std::size_t from, std::size_t to) {
  std::size_t best = from;
  float bestStep = INFINITY;
  for (std::size_t i = from; i < to; ++i) {
    float step = 0.0f;
    for (const Signal* signal : signals) {
      // Adding the size first avoids unsigned underflow: index 0 is compared with the last sample.
      const std::size_t before = (i + signal->size() - 1) % signal->size();
      step = std::max(step, std::abs((*signal)[i] - (*signal)[before]));
    }
    // Each index is judged by its worst signal; on a tie the earliest wins.
    if (step < bestStep) best = i, bestStep = step;
  }
  return best;
}

float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

float ToDecibels(float linear) { return linear > 0.0f ? 20.0f * std::log10(linear) : -INFINITY; }

}  // namespace cr::sound
