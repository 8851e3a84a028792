/*
 * Finds and reads the asset files, and escapes names for the pointers in fault reports. Read and
 * parse failures come back as values: an unreadable file gives empty text, which in turn parses to
 * a discarded value.
 */
#include "tools/asset_check/json_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cr {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
  // The false turns parse exceptions off, so callers have to test is_discarded().
  return nlohmann::json::parse(ReadText(path), nullptr, false);
}

std::string PointerToken(std::string_view name) {
  std::string token;
  for (const char c : name) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return token;
}

std::vector<std::string> JsonFilesUnder(const std::filesystem::path& assets, const std::string& folder) {
  std::vector<std::string> files;
  if (!std::filesystem::is_directory(assets / folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path().lexically_relative(assets).generic_string());
  // Directory iteration has no fixed order; sorting keeps reports the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace cr
