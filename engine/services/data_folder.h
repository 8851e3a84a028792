#pragma once
#include <filesystem>
#include <string_view>

namespace cr {

/// The folder where a program keeps its files (preferences, analytics, settings).
class DataFolder {
 public:
  /// `explicitDir` when given, else `$XDG_DATA_HOME/<appName>` (when that variable holds an absolute
  /// path, as the XDG rules require), else `<home>/.local/share/<appName>` with the home from $HOME or
  /// the user database. The folder is created; when that fails a warning is logged and the path is
  /// still returned (what is stored there then fails softly too).
  static std::filesystem::path Resolve(std::string_view appName, const std::filesystem::path& explicitDir = {});
  /// Makes what was just written to data folders last where the platform keeps them apart from its
  /// files: the browser copies them to IndexedDB (in the background; changes made meanwhile follow in
  /// one more copy). Nothing on the desktop, whose files last as written.
  static void Persist();
};

}  // namespace cr
