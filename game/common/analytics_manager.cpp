/*
 * Passes each event straight to the current analytics sink, looked up anew on every call, so
 * nothing is stored here.
 */
#include "game/common/analytics_manager.h"

#include "engine/core/game_object.h"
#include "engine/services/analytics_sink.h"

namespace cr {

void AnalyticsManager::logEvent(const std::string& name) { AnalyticsSink::Current().LogEvent(name); }

void AnalyticsManager::logEvent(const std::string& name, const GameObject& placement) {
  AnalyticsSink::Current().LogEvent(name, {}, placement.transform().position());
}

void AnalyticsManager::logEvent(const std::string& name, const std::map<std::string, AnalyticsSink::Value>& values) {
  // The map hands its entries over in key order.
  AnalyticsSink::Current().LogEvent(name, AnalyticsSink::Params(values.begin(), values.end()));
}

}  // namespace cr
