/*
 * Writes analytics events as one JSON object per line, appended to a file that is rotated when it
 * reaches a size limit. LogEvent builds the line, lets Impl rotate the file if the line would not
 * fit, then writes it and adds to the running size. A sink without an open file drops events,
 * which is also how the null sink works. One shared sink, reached through Current, serves the
 * program and is a null one until another is set.
 */
#include "engine/services/analytics_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/regular_file.h"

namespace cr {
namespace {

// Created on first use, so it does not depend on the order in which other files' globals are set
// up.
std::unique_ptr<AnalyticsSink>& SharedSlot() {
  static std::unique_ptr<AnalyticsSink> shared;
  return shared;
}

// std::visit picks the overload by the type a parameter holds, so whole numbers stay whole in the
// JSON.
struct JsonValue {
  nlohmann::ordered_json operator()(const std::string& text) const { return text; }
  nlohmann::ordered_json operator()(std::int64_t number) const { return number; }
  nlohmann::ordered_json operator()(double number) const { return number; }
  // Through its shortest text, so that 0.1f is written 0.1 and not as the double nearest to it.
  nlohmann::ordered_json operator()(float number) const {
    return std::strtod(NumberText::Shortest(number).c_str(), nullptr);
  }
};

}  // namespace

struct AnalyticsSink::Impl {
  int fd = -1;  // none for a null sink
  std::filesystem::path path;
  Clock clock;
  // 0 means the file is never rotated.
  std::uintmax_t rotateAt = 0;
  // Kept in step with the writes, so the file need not be measured for each event.
  std::uintmax_t size = 0;

  ~Impl() { Close(); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  void Open() {
    std::string why;
    fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, why);
    if (fd < 0) Log::Warning("analytics: cannot open " + path.string() + " (" + why + "); events are dropped");
    std::error_code error;
    // An existing file is appended to, so its present length counts towards the limit.
    size = fd >= 0 ? std::filesystem::file_size(path, error) : 0;
    if (error) size = 0;
  }

  /// A full file becomes "<file>.1" (the one before is dropped) and a new one starts.
  void RotateBefore(std::size_t lineSize) {
    // With a limit of 1000 and 950 bytes written, a line of 50 still fits and one of 51 rotates.
    // An empty file is never rotated, so a line longer than the limit is written all the same.
    if (rotateAt == 0 || size == 0 || size + lineSize <= rotateAt) return;
    Close();
    std::error_code error;
    std::filesystem::rename(path, path.string() + ".1", error);
    if (error) Log::Warning("analytics: cannot rotate " + path.string() + " (" + error.message() + ")");
    Open();
  }
};

AnalyticsSink::AnalyticsSink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AnalyticsSink::~AnalyticsSink() = default;

std::unique_ptr<AnalyticsSink> AnalyticsSink::ToFile(const std::filesystem::path& file, Clock clock,
                                                     std::uintmax_t rotateAt) {
  auto impl = std::make_unique<Impl>();
  impl->clock = std::move(clock);
  impl->path = file;
  impl->rotateAt = rotateAt;
  std::error_code error;
  // A failure here is not reported by itself; opening the file then fails and logs the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  impl->Open();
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

// The previous sink is destroyed, closing its file, so references obtained from Current must not
// be kept across this call.
void AnalyticsSink::SetCurrent(std::unique_ptr<AnalyticsSink> sink) { SharedSlot() = sink ? std::move(sink) : Null(); }

void AnalyticsSink::LogEvent(std::string_view name, const Params& params, std::optional<Vec3> position) {
  if (impl_->fd < 0) return;
  // Ordered so that every line reads name, params, position, time.
  nlohmann::ordered_json event;
  event["name"] = name;
  event["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) event["params"][key] = std::visit(JsonValue{}, value);
  if (position) event["position"] = {position->x, position->y, position->z};
  event["time"] = impl_->clock ? impl_->clock() : 0.0;
  // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on it.
  // Line breaks inside strings are escaped, so an event stays on one line.
  const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  impl_->RotateBefore(line.size());
  // One write per line: nothing is buffered for a crash to lose.
  if (impl_->fd >= 0 && WriteAll(impl_->fd, line)) impl_->size += line.size();
}

}  // namespace cr
