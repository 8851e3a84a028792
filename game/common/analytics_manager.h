#pragma once
#include <map>
#include <string>

#include "engine/services/analytics_sink.h"

namespace cr {

class GameObject;

/// The game's usage events, forwarded at once to the analytics sink.
class AnalyticsManager {
 public:
  static void logEvent(const std::string& name);
  /// With the world position of `placement`.
  static void logEvent(const std::string& name, const GameObject& placement);
  /// Values are written as text or as numbers, as their type says.
  static void logEvent(const std::string& name, const std::map<std::string, AnalyticsSink::Value>& values);
};

}  // namespace cr
