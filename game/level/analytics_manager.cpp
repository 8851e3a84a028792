/*
 * Passes events to the current analytics sink, with a position or named values where given.
 */
#include "game/level/analytics_manager.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/services/analytics_sink.h"

namespace cr {

void AnalyticsManager::logEvent(const std::string& name) { AnalyticsSink::Current().LogEvent(name); }

void AnalyticsManager::logEvent(const std::string& name, const GameObject& placement) {
  // The empty braces stand for no parameters.
  AnalyticsSink::Current().LogEvent(name, {}, placement.transform().position());
}

void AnalyticsManager::logEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  AnalyticsSink::Current().LogEvent(name, AnalyticsSink::Params(values.begin(), values.end()));
}

std::string AnalyticsManager::ValueText(float value) {
  char text[32];
  // to_chars writes no terminator, so the string is built from the range up to end; 0.1f gives
  // "0.1".
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

}  // namespace cr
