#pragma once
#include <filesystem>
#include <string_view>

namespace cr {

/// The kinds of per-user folder the XDG base directory rules name.
enum class UserFolder {
  /// Settings: $XDG_CONFIG_HOME, else ~/.config.
  Config,
  /// What the program makes and keeps (progress, screenshots): $XDG_DATA_HOME, else ~/.local/share.
  Data,
  /// What may be lost without harm (logs): $XDG_STATE_HOME, else ~/.local/state.
  State,
};

/// The folders where a program keeps its user's files.
class DataFolder {
 public:
  /// `explicitDir` when given (every kind then lives there), else `$XDG_<KIND>_HOME/<appName>` (when
  /// that variable holds an absolute path, as the XDG rules require), else the kind's default under
  /// the home folder, from $HOME or the user database. The folder is created; when that fails a
  /// warning is logged and the path is still returned (what is stored there then fails softly too).
  static std::filesystem::path Resolve(std::string_view appName, const std::filesystem::path& explicitDir = {},
                                       UserFolder kind = UserFolder::Data);

  /// Moves `from` to `to` once, for a file whose place has changed: nothing happens when `from` is
  /// missing or `to` already exists. The old file stays until the new one is complete (a rename,
  /// or across file systems a copy renamed into place, then the old one removed). Returns the file
  /// to use: `to`, or `from` when the move failed (logged), so nothing stored is lost.
  static std::filesystem::path MoveOnce(const std::filesystem::path& from, const std::filesystem::path& to);
  /// Makes what was just written to the user's folders last where the platform keeps them apart from
  /// its files: the browser copies them to IndexedDB (in the background; changes made meanwhile
  /// follow in one more copy). Nothing on the desktop, whose files last as written.
  static void Persist();
};

}  // namespace cr
