/*
 * Finds a repeated key by streaming the text through a SAX handler, since a parsed document no
 * longer shows both entries. A stack holds one set of keys for each object still open, so {"a":
 * {"a": 1}} has no repeat while {"a": 1, "a": 2} gives "a". The first repeat is kept, but reading
 * goes on to the end, so a syntax error further on still throws.
 */
#include "tools/scene_format/duplicate_keys.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace cr::tools {
namespace {

class DuplicateKeyFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<std::string> found;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    if (!keys_.back().insert(name).second && !found) found = name;
    return true;
  }
  bool end_object() override {
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // FirstDuplicateKey ignores the result of sax_parse, so throwing is what carries a syntax error
  // to its caller.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& e) override {
    throw nlohmann::json::parse_error::create(e.id, position, e.what() + (" near '" + token + "'"), nullptr);
  }

 private:
  std::vector<std::set<std::string>> keys_;
};

}  // namespace

std::optional<std::string> FirstDuplicateKey(std::string_view text) {
  DuplicateKeyFinder finder;
  nlohmann::json::sax_parse(text, &finder);
  return finder.found;
}

}  // namespace cr::tools
