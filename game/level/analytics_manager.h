#pragma once
#include <map>
#include <string>

namespace cr {

class GameObject;

/// The game's usage events, forwarded at once to the analytics sink.
class AnalyticsManager {
 public:
  static void logEvent(const std::string& name);
  /// With the world position of `placement`.
  static void logEvent(const std::string& name, const GameObject& placement);
  static void logEvent(const std::string& name, const std::map<std::string, std::string>& values);
  /// Shortest text that reads back as the same float: event values stay exact and short.
  static std::string ValueText(float value);
};

}  // namespace cr
