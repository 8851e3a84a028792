/*
 * Builds one JSON object per event and appends it as a line to an open stream. A sink without an
 * open stream takes the same calls and returns early, so callers never test for one. The shared
 * sink sits in a single slot, filled on first use.
 */
#include "engine/services/analytics_sink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace cr {
namespace {

std::unique_ptr<AnalyticsSink>& SharedSlot() {
  static std::unique_ptr<AnalyticsSink> shared;
  return shared;
}

}  // namespace

struct AnalyticsSink::Impl {
  std::ofstream file;  // closed for a null sink
  Clock clock;
};

AnalyticsSink::AnalyticsSink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AnalyticsSink::~AnalyticsSink() = default;

std::unique_ptr<AnalyticsSink> AnalyticsSink::ToFile(const std::filesystem::path& file, Clock clock) {
  auto impl = std::make_unique<Impl>();
  impl->clock = std::move(clock);
  std::error_code error;
  // A bare file name has no parent to create. The error is ignored because the open below then
  // fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  impl->file.open(file, std::ios::out | std::ios::app | std::ios::binary);
  if (!impl->file) Log::Warning("analytics: cannot open " + file.string() + "; events are dropped");
  return std::unique_ptr<AnalyticsSink>(new AnalyticsSink(std::move(impl)));
}

std::unique_ptr<AnalyticsSink> AnalyticsSink::Null() {
  return std::unique_ptr<AnalyticsSink>(new AnalyticsSink(std::make_unique<Impl>()));
}

AnalyticsSink& AnalyticsSink::Current() {
  std::unique_ptr<AnalyticsSink>& shared = SharedSlot();
  if (!shared) shared = Null();
  return *shared;
}

// The previous sink is destroyed here, so a reference taken earlier from Current must not be used
// afterwards.
void AnalyticsSink::SetCurrent(std::unique_ptr<AnalyticsSink> sink) { SharedSlot() = sink ? std::move(sink) : Null(); }

void AnalyticsSink::LogEvent(std::string_view name, const Params& params, std::optional<Vec3> position) {
  if (!impl_->file.is_open()) return;
  // Ordered so that every line reads name, params, position, time.
  nlohmann::ordered_json event;
  event["name"] = name;
  // Makes an event without parameters read {} instead of null.
  event["params"] = nlohmann::ordered_json::object();
  // A repeated name keeps its first place: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
  for (const auto& [key, value] : params) event["params"][key] = value;
  if (position) event["position"] = {position->x, position->y, position->z};
  event["time"] = impl_->clock ? impl_->clock() : 0.0;
  // Line breaks inside strings are escaped, so an event stays on one line.
  impl_->file << event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  impl_->file.flush();
}

}  // namespace cr
