// scene-format [--check] PATH...: rewrites every .json file under the paths in the canonical layout,
// or with --check lists the files that are not in it and the lines over the length limit.
#include "tools/scene_format/duplicate_keys.h"
#include "tools/scene_format/json_layout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Measured in characters. The layout's default width is 120, so a line passes this limit only when
// it holds something the layout does not break, such as a long string.
constexpr std::size_t kLineLimit = 200;

std::vector<fs::path> JsonFiles(const std::vector<std::string>& roots) {
  std::vector<fs::path> files;
  for (const auto& root : roots) {
    if (fs::is_directory(root)) {
      for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
      }
    } else {
      // A root that is not a directory is taken as a file whatever its extension. A path that does
      // not exist gets in too; it reads as empty text, which FormatFile reports as a parse error.
      files.emplace_back(root);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Comments are prose, so only they may run past the limit.
int CountLongLines(const fs::path& path, const std::string& text) {
  int faults = 0;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto width = static_cast<std::size_t>(cr::tools::DisplayWidth(line));
    if (width <= kLineLimit) continue;
    const auto start = line.find_first_not_of(' ');
    // 11 is the length of the quoted key with its colon and space (9 + 1 + 1). The test works by
    // line, so it relies on the layout having put the comment on a line of its own.
    if (line.compare(start, 11, "\"comment\": ") == 0) continue;
    std::cerr << path.string() << ":" << number << ": " << width << " characters (the limit is " << kLineLimit
              << " outside comments)\n";
    ++faults;
  }
  return faults;
}

// Returns the number of faults found in one file; rewrites it unless only checking.
int FormatFile(const fs::path& path, bool check) {
  const std::string text = ReadFile(path);
  Json document;
  try {
    // Has to look at the raw text before the parse below drops one of the two values. Malformed
    // text already throws here, hence its place inside the try.
    if (auto key = cr::tools::FirstDuplicateKey(text)) {
      std::cerr << path.string() << ": the key \"" << *key << "\" appears twice in one object\n";
      return 1;
    }
    document = Json::parse(text);
  } catch (const Json::exception& e) {
    std::cerr << path.string() << ": " << e.what() << "\n";
    return 1;
  }
  const std::string canonical = cr::tools::CanonicalJson(document);
  // The last gate before the file is overwritten: the new text is parsed back and compared with
  // what was read.
  if (!cr::tools::SameAsLoaded(document, Json::parse(canonical))) {
    std::cerr << path.string() << ": formatting would change a value; left as it is\n";
    return 1;
  }
  // Counts in the canonical text, so the reported line numbers are those of the formatted file,
  // even when checking one that is not formatted yet.
  int faults = CountLongLines(path, canonical);
  if (canonical == text) return faults;
  if (check) {
    std::cerr << path.string() << ": not in the canonical layout (run scene-format on it)\n";
    return faults + 1;
  }
  // Binary mode writes the line ends as they are. With translated line ends the next run would
  // read a text that differs from the canonical one and rewrite the file again.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << canonical;
  std::cout << "formatted " << path.string() << "\n";
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<std::string> roots;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The flag may stand anywhere among the paths and applies to them all.
    if (arg == "--check") {
      check = true;
    } else if (arg.starts_with("-")) {
      std::cerr << "usage: scene-format [--check] PATH...\n";
      return 2;
    } else {
      roots.push_back(arg);
    }
  }
  if (roots.empty()) {
    std::cerr << "usage: scene-format [--check] PATH...\n";
    return 2;
  }
  int faults = 0;
  const auto files = JsonFiles(roots);
  // A fault in one file does not stop the others from being formatted.
  for (const auto& file : files) faults += FormatFile(file, check);
  if (check) std::cerr << files.size() << " files checked, " << faults << " faults\n";
  // Faults give 1 when rewriting as well as when checking, and wrong usage gives 2. With --check,
  // a single file that is off the layout and has one overlong line counts as 2 faults.
  return faults == 0 ? 0 : 1;
}
