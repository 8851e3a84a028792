/*
 * Sends each message to every live LogCapture and, unless echo is off, to stderr. Captures add
 * themselves to the shared list on construction and leave it on destruction, so Write never meets
 * a dead one.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace cr {
namespace {
bool echo = true;
std::vector<LogCapture*>& Captures() {
  // Built on first use, so a capture or message from another file's static initialisation finds a
  // ready list.
  static std::vector<LogCapture*> captures;
  return captures;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

std::string Excerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // With limit 4, "abcé" (five bytes) is cut at 3, before the two-byte é, and becomes "abc...";
  // the dots come on top of the limit.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // inside a character
  return std::string(text.substr(0, cut)) + "...";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(message)});
  if (echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEcho(bool on) { echo = on; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(Captures(), this); }

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

}  // namespace cr
