/*
 * Turns a JSON text table and the locale environment variables into the strings and language names
 * the game shows. Loading checks the whole document into local containers and only then replaces
 * the members, so lookups never meet a half-read table. A language change or a successful reload
 * ends by calling the listeners, which by then already read the new state. The locale functions
 * are static and touch no table, so the language they name still has to be handed to an instance.
 */
#include "engine/services/localisation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/asset_path.h"
#include "engine/core/json_error.h"
#include "engine/core/log.h"

namespace cr {
namespace {

// Looked up with exact case, so a table must spell its English column just so to serve as the
// fallback.
constexpr char kFallbackLanguage[] = "English";

// A function-local static is built on first use, so callers do not depend on the order in which
// globals are initialised.
std::unique_ptr<Localisation>& SharedSlot() {
  static std::unique_ptr<Localisation> shared;
  return shared;
}

// Works byte by byte and keeps the length, which LanguageOfLocale relies on for its offsets. The
// unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 0x7F can be as plain char.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// The result of Load is ignored: after a failure Get returns keys, and since the path is kept, a
// later Refresh can still fill the table.
Localisation::Localisation(std::filesystem::path table, std::string language)
    : file_(std::move(table)), language_(std::move(language)) {
  Load();
}

Localisation& Localisation::Current() {
  std::unique_ptr<Localisation>& shared = SharedSlot();
  if (!shared) shared = std::make_unique<Localisation>();
  return *shared;
}

// The old table is destroyed here together with its listeners, so references obtained earlier from
// Current must not be used afterwards.
void Localisation::SetCurrent(std::unique_ptr<Localisation> localisation) {
  SharedSlot() = localisation ? std::move(localisation) : std::make_unique<Localisation>();
}

namespace {

/// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as POSIX reads them.
std::string_view LocaleOfMessages() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::string Localisation::SystemLanguage() { return LanguageOfLocale(LocaleOfMessages()); }

// With LANGUAGE "fr_CA:fr:de" and LANG "en_US.UTF-8" (LC_ALL and LC_MESSAGES unset) this gives
// French, German, English: "fr" repeats French and is dropped, keeping the earliest place.
std::vector<std::string> Localisation::PreferredLanguages() {
  std::vector<std::string> languages;
  auto add = [&](std::string_view locale) {
    std::string language = LanguageOfLocale(locale);
    if (language != "Unknown" && std::find(languages.begin(), languages.end(), language) == languages.end())
      languages.push_back(std::move(language));
  };
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      // Without a further colon, find gives npos and min turns it into the end of the text. The
      // min below likewise stops remove_prefix from passing the end, which would be undefined.
      const std::size_t colon = std::min(rest.find(':'), rest.size());
      add(rest.substr(0, colon));
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
  }
  add(LocaleOfMessages());
  return languages;
}

std::string Localisation::LanguageOfLocale(std::string_view locale) {
  // "zh_TW.UTF-8@latin": the language code, then the territory up to the codeset or modifier.
  const std::string code = Lower(locale.substr(0, locale.find_first_of("_.@")));
  std::string territory;
  // For "zh_TW.UTF-8" the code has 2 characters and the dot is at 5, so 5 - 2 - 1 = 2 characters,
  // "TW", are taken. With no codeset or modifier the count stays huge and substr cuts it at the
  // end.
  if (locale.size() > code.size() && locale[code.size()] == '_')
    territory = Lower(locale.substr(code.size() + 1, locale.find_first_of(".@", code.size()) - code.size() - 1));
  if (code == "zh") {
    if (territory == "tw" || territory == "hk" || territory == "mo") return "ChineseTraditional";
    if (territory == "cn" || territory == "sg") return "ChineseSimplified";
    return "Chinese";
  }
  static const std::map<std::string_view, std::string_view> kLanguages = {
      {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
      {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
      {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
      {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
      {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
      {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
      {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},
      {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
      {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
      {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
      {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
      {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"}};
  const auto found = kLanguages.find(code);
  return std::string(found != kLanguages.end() ? found->second : "Unknown");
}

// Get matches languages by exact case, so a name from outside should pass through here before it
// goes to SetLanguage.
std::optional<std::string> Localisation::FindLanguage(std::string_view name) const {
  const std::string wanted = Lower(name);
  for (const std::string& language : languages_)
    if (Lower(language) == wanted) return language;
  return std::nullopt;
}

// The name is not checked against the table; an unlisted one simply makes Get fall back to
// English.
void Localisation::SetLanguage(std::string language) {
  if (language == language_) return;
  language_ = std::move(language);
  NotifyListeners();
}

std::string Localisation::Get(std::string_view key) const {
  const auto entry = entries_.find(key);
  if (entry == entries_.end()) return std::string(key);
  // With French current and a row holding "Play" for English and "" for French, the empty text is
  // skipped and "Play" is returned.
  for (std::string_view language : {std::string_view(language_), std::string_view(kFallbackLanguage)}) {
    const auto text = entry->second.find(language);
    if (text != entry->second.end() && !text->second.empty()) return text->second;
  }
  return std::string(key);
}

bool Localisation::Refresh() {
  if (!Load()) return false;
  NotifyListeners();
  return true;
}

Localisation::ListenerId Localisation::AddRefreshListener(std::function<void()> listener) {
  // Ids count up and are not reused, so an id in the NotifyListeners snapshot cannot come to mean
  // a different listener.
  const ListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Localisation::RemoveRefreshListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& listener) { return listener.first == id; });
}

void Localisation::NotifyListeners() {
  // A listener may add or remove listeners: walk a snapshot of the ids and skip the removed ones.
  std::vector<ListenerId> ids;
  for (const auto& listener : listeners_) ids.push_back(listener.first);
  for (ListenerId id : ids) {
    // Searched afresh for each id, because the previous listener may have shifted or reallocated
    // the vector. One added during the walk is not in the snapshot and waits for the next
    // notification.
    const auto found =
        std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& listener) { return listener.first == id; });
    if (found == listeners_.end()) continue;
    const std::function<void()> listener = found->second;  // a copy survives its own removal
    listener();
  }
}

bool Localisation::Load() {
  // Having no file counts as success, so Refresh on such a table still tells the listeners.
  if (file_.empty()) return true;
  auto reject = [&](const std::string& what) {
    Log::Warning(file_.string() + ": " + what);
    return false;
  };
  if (const std::string refusal = AssetFileRefusal({}, file_); !refusal.empty()) return reject(refusal);
  std::ifstream in(file_, std::ios::binary);
  if (!in) return reject("cannot be read");
  const std::string document{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  nlohmann::json table;
  try {
    table = nlohmann::json::parse(document);
  } catch (const nlohmann::json::exception& error) {
    return reject(DescribeJsonError(error, document));
  }
  if (!table.is_object()) return reject("the top level is not an object");

  const auto languages = table.find("languages");
  std::vector<std::string> names;
  if (languages == table.end() || !languages->is_array()) return reject("\"languages\" is not a list");
  for (const nlohmann::json& name : *languages) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      return reject("\"languages\" holds something other than a language name");
    }
    names.push_back(name.get<std::string>());
  }

  const auto entries = table.find("entries");
  // items() would also walk an array, using the indices as keys, so the type has to be checked
  // first.
  if (entries == table.end() || !entries->is_object()) return reject("\"entries\" is not an object");
  Entries loaded;
  for (const auto& [key, texts] : entries->items()) {
    if (!texts.is_object()) return reject("entry " + Quoted(key) + " is not an object");
    auto& row = loaded[key];
    for (const auto& [language, text] : texts.items()) {
      // The comparison is case-sensitive, and one unlisted name rejects the whole file, not just
      // its entry.
      if (std::find(names.begin(), names.end(), language) == names.end()) {
        return reject("entry " + Quoted(key) + " has a text for " + Quoted(language) +
                      ", which \"languages\" does not list");
      }
      if (!text.is_string())
        return reject("entry " + Quoted(key) + ": the " + Quoted(language) + " text is not a string");
      row.emplace(language, text.get<std::string>());
    }
  }
  // Reached only when every check has passed; any earlier return leaves the table in use
  // untouched.
  languages_ = std::move(names);
  entries_ = std::move(loaded);
  return true;
}

std::string ToArabicDigits(std::string_view text) {
  std::string out;
  // Each digit grows from one byte to two, so twice the input is the most that can be needed.
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // U+06F0 + d is 0xDB 0xB0+d in UTF-8.
      out += '\xDB';
      // '7' becomes 0xDB 0xB7. Bytes of multi-byte UTF-8 characters are all 0x80 or above, so none
      // is mistaken for a digit.
      out += static_cast<char>(0xB0 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace cr
