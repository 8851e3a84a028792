#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// The text table of the game: key × language. The table is one JSON file:
///
///     {"languages": ["English", "Arabic"],
///      "entries": {"menu.play": {"English": "Play", "Arabic": "…"}}}
///
/// Every entry may give a text for any listed language. Languages are named in English ("English",
/// "Arabic", "French", …).
class Localisation {
 public:
  /// Names a refresh listener for its removal.
  using ListenerId = std::uint64_t;

  /// Reads `table` (none when empty) and starts in `language`. A file that cannot be read or is
  /// malformed is reported in one log line "<file>: <what is wrong>" and the table stays empty.
  explicit Localisation(std::filesystem::path table = {}, std::string language = "English");
  Localisation(const Localisation&) = delete;
  Localisation& operator=(const Localisation&) = delete;

  /// The process-wide table; an empty one in English until SetShared gives another.
  static Localisation& Current();
  /// Replaces the process-wide table; null restores an empty one.
  static void SetCurrent(std::unique_ptr<Localisation> localisation);

  /// The device's language, from LC_ALL, LC_MESSAGES or LANG (the first one set), named in English
  /// from the fixed list the message-of-the-day server knows ("Arabic", "ChineseTraditional",
  /// "SerboCroatian", …); "Unknown" for any other language, "C" and no locale at all.
  static std::string SystemLanguage();
  /// The languages the user asks for, most wanted first, named as SystemLanguage names them and
  /// without "Unknown": each entry of LANGUAGE (a list such as "fr_CA:fr:de"), then the locale
  /// SystemLanguage reads. Pick the first one a table lists.
  static std::vector<std::string> PreferredLanguages();
  /// A locale name ("pt_BR.UTF-8", "fr", "zh_TW@latin") as a language named in English; "Unknown"
  /// for a language not in the list, "C" and an empty name.
  static std::string LanguageOfLocale(std::string_view locale);

  /// The language texts are looked up in.
  const std::string& CurrentLanguage() const { return language_; }
  /// Switches the language; listeners are told when it changes.
  void SetLanguage(std::string language);
  /// The languages the table lists, in its order.
  const std::vector<std::string>& Languages() const { return languages_; }
  /// The table's spelling of `name`, matched without regard to case; nullopt when it does not list it.
  std::optional<std::string> FindLanguage(std::string_view name) const;

  /// The text for `key` in the current language; the English text when that is missing or empty;
  /// the key itself when the table has no text for it at all.
  std::string Get(std::string_view key) const;

  /// Reads the table file again and tells the listeners. When the file fails to read, the table in
  /// use stays, the failure is logged and false is returned (listeners are not told).
  bool Refresh();

  /// `listener` runs after every Refresh and language change, until it is removed.
  ListenerId AddRefreshListener(std::function<void()> listener);
  /// Stops calling the listener; an unknown id is ignored.
  void RemoveRefreshListener(ListenerId id);

 private:
  using Entries = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

  bool Load();
  void NotifyListeners();

  std::filesystem::path file_;
  std::string language_;
  std::vector<std::string> languages_;
  Entries entries_;
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextListener_ = 1;
};

/// Replaces the ASCII digits 0–9 with the Extended Arabic-Indic digits U+06F0–U+06F9 (UTF-8), which
/// the game shows when its language is Arabic; every other byte is kept.
std::string ToArabicDigits(std::string_view text);

}  // namespace cr
