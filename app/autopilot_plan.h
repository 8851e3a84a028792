#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace cr {

/// Level-specific driving notes for the autopilot, by the vehicle's x position: where to hold a
/// speed, where to force a pedal, where to stop and wait (for a bridge, a lift, a platform).
/// A JSON file: {"rules": [{"from": 120, "to": 140, "maxSpeed": 4},
///                         {"from": 300, "to": 310, "pedal": "brake"},
///                         {"at": 200, "wait": 3.5},
///                         {"at": 260, "untilHeight": 9},
///                         {"from": 300, "to": 318, "maxSpeed": 0.5, "relative": true},
///                         {"from": 420, "to": 460, "maxSpeed": 4, "below": 20},
///                         {"from": 450, "to": 470, "pedal": "brake", "above": 29, "once": true}]}
struct AutopilotPlan {
  enum class Pedal { None, Gas, Brake };
  struct Rule {
    float from = 0;
    float to = 0;
    /// Keep to at most this speed (m/s) between from and to.
    std::optional<float> maxSpeed;
    /// Hold this pedal between from and to.
    std::optional<Pedal> pedal;
    /// Stop once past `from` and wait, once: this long (s), and until the vehicle is this high
    /// (riding a platform or a lift up); either may be left out.
    std::optional<float> wait;
    std::optional<float> untilHeight;
    /// Speeds (and a stop) are measured against what the rover stands on: riding a moving platform.
    bool relative = false;
    /// The rule holds only while the vehicle is higher than `above` and lower than `below`: on one
    /// floor of a street it drives along twice, once on each level.
    std::optional<float> above;
    std::optional<float> below;
    /// A speed or pedal rule ends for good once the vehicle has left its stretch after being on it.
    bool once = false;

    bool HoldsAt(float height) const { return (!above || height > *above) && (!below || height < *below); }
  };
  std::vector<Rule> rules;

  /// Reads a plan; throws std::runtime_error naming the file when it cannot.
  static AutopilotPlan Load(const std::filesystem::path& file);
};

}  // namespace cr
