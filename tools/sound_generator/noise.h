#pragma once
#include <cstdint>

namespace cr::sound {

/// White noise from a fixed seed (xorshift), so every run writes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

  /// The next value, uniform in −1..1.
  float operator()() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
  }

 private:
  std::uint32_t state_;
};

}  // namespace cr::sound
