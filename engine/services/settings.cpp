#include "engine/services/settings.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/services/data_folder.h"

namespace cr {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
  Settings settings;
  settings.file_ = file;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return settings;
  std::ifstream in(file, std::ios::binary);
  if (!std::filesystem::is_regular_file(file, error) || !in) {
    Log::Warning(file.string() + ": cannot be read; using the default settings");
    return settings;
  }

  std::map<std::string, int, std::less<>> lineOfKey;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string_view text = line;
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors' UTF-8 mark
    text = Trim(text);
    if (text.empty() || text.front() == '#') continue;

    auto reject = [&](const std::string& what) {
      Log::Warning(file.string() + ":" + std::to_string(number) + ": " + what + "; using the default settings");
      Settings defaults;
      defaults.file_ = file;
      return defaults;
    };
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return reject("expected \"key = value\"");
    const std::string_view key = Trim(text.substr(0, equals));
    if (key.empty()) return reject("missing key before '='");
    if (!std::all_of(key.begin(), key.end(), IsKeyChar)) {
      return reject("key \"" + std::string(key) + "\" may only hold letters, digits, '_', '-' and '.'");
    }
    if (const auto earlier = lineOfKey.find(key); earlier != lineOfKey.end()) {
      return reject("\"" + std::string(key) + "\" is already set on line " + std::to_string(earlier->second));
    }
    lineOfKey.emplace(key, number);
    settings.values_.emplace(key, Trim(text.substr(equals + 1)));
  }
  return settings;
}

void Settings::Set(std::string_view key, std::string_view value) {
  const std::string_view line = value.substr(0, value.find_first_of("\r\n"));
  values_.insert_or_assign(std::string(key), std::string(Trim(line)));
}

bool Settings::Save() const {
  if (file_.empty()) return true;
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  // Written beside and renamed over, so a crash mid-write never leaves half a file.
  const std::filesystem::path temporary = file_.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const auto& [key, value] : values_) out << key << " = " << value << '\n';
    if (!out.flush()) {
      Log::Warning(file_.string() + ": cannot be written");
      return false;
    }
  }
  std::filesystem::rename(temporary, file_, error);
  if (error) Log::Warning(file_.string() + ": cannot be written (" + error.message() + ")");
  if (!error) DataFolder::Persist();
  return !error;
}

Settings& Settings::Current() {
  static Settings current;
  return current;
}

void Settings::SetCurrent(Settings settings) { Current() = std::move(settings); }

std::optional<std::string> Settings::Get(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

}  // namespace cr
