#include "engine/services/config_json.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace cr {

namespace detail {
struct ConfigJsonDocument {
  struct Node {
    ConfigJson::Type type = ConfigJson::Type::Null;
    bool boolean = false;
    std::int32_t integer = 0;
    std::string_view raw;  // a string's characters between its quotes, pointing into `text`
    std::string name;      // the member name, when the node is an object member
    std::vector<std::size_t> children;
  };

  std::string text;
  std::vector<Node> nodes;  // flat, so that neither building nor destroying recurses
};
}  // namespace detail

namespace {

using Document = detail::ConfigJsonDocument;
using Json = nlohmann::json;

// Builds the flat tree from nlohmann's SAX events. Its parser keeps its own stack of open
// containers, so any depth the text holds is read without recursion. nlohmann hands strings over
// decoded; their raw tokens are taken from the text: outside strings JSON has no quote marks, so
// the next '"' after the last string read opens the string just reported.
class TreeBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit TreeBuilder(Document& document) : document_(document) {}

  bool null() override { return Add(ConfigJson::Type::Null) != kNone; }
  bool boolean(bool value) override {
    const std::size_t node = Add(ConfigJson::Type::Boolean);
    document_.nodes[node].boolean = value;
    return true;
  }
  // Only numbers written as integers within 64 bits have a value; it keeps its low 32 bits.
  bool number_integer(number_integer_t value) override { return Integer(value); }
  bool number_unsigned(number_unsigned_t value) override {
    constexpr auto kMax = static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
    return Integer(value <= kMax ? static_cast<std::int64_t>(value) : 0);
  }
  bool number_float(number_float_t, const string_t& token) override {
    // nlohmann reads an integer beyond 64 bits as a double; such a document is refused as a whole.
    if (token.find_first_of(".eE") == string_t::npos) return false;
    return Add(ConfigJson::Type::Number) != kNone;
  }
  bool string(string_t&) override {
    const std::size_t node = Add(ConfigJson::Type::String);
    document_.nodes[node].raw = NextRawString();
    return true;
  }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(ConfigJson::Type::Object); }
  bool key(string_t& name) override {
    NextRawString();
    name_ = name;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(ConfigJson::Type::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t Add(ConfigJson::Type type) {
    const std::size_t node = document_.nodes.size();
    document_.nodes.emplace_back().type = type;
    if (!open_.empty()) {
      Document::Node& parent = document_.nodes[open_.back()];
      parent.children.push_back(node);
      if (parent.type == ConfigJson::Type::Object) document_.nodes[node].name = std::move(name_);
    }
    return node;
  }
  bool Integer(std::int64_t value) {
    document_.nodes[Add(ConfigJson::Type::Number)].integer = static_cast<std::int32_t>(value);
    return true;
  }
  bool Open(ConfigJson::Type type) {
    open_.push_back(Add(type));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  // The parser has read the whole string already: it is well formed up to its closing quote.
  std::string_view NextRawString() {
    const std::string& text = document_.text;
    const std::size_t open = text.find('"', cursor_);
    std::size_t at = open + 1;
    while (text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    cursor_ = at + 1;
    return std::string_view(text).substr(open + 1, at - open - 1);
  }

  Document& document_;
  std::vector<std::size_t> open_;
  std::string name_;
  std::size_t cursor_ = 0;
};

}  // namespace

ConfigJson::ConfigJson(std::shared_ptr<const Document> document, std::size_t node)
    : document_(std::move(document)), node_(node) {}

std::optional<ConfigJson> ConfigJson::Parse(std::string_view text) {
  // nlohmann would skip a byte-order mark; the configuration reader has always refused one.
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  auto document = std::make_shared<Document>();
  document->text = std::string(text);
  TreeBuilder builder(*document);
  // Strict: the text is exactly one value, nothing after it.
  if (!Json::sax_parse(document->text, &builder, nlohmann::json::input_format_t::json, true) ||
      document->nodes.empty()) {
    return std::nullopt;
  }
  return ConfigJson(std::move(document), 0);
}

ConfigJson::Type ConfigJson::GetType() const { return document_->nodes[node_].type; }

std::optional<ConfigJson> ConfigJson::Member(std::string_view name) const {
  const Document::Node& node = document_->nodes[node_];
  if (node.type != Type::Object) return std::nullopt;
  for (std::size_t child : node.children) {
    if (document_->nodes[child].name == name) return ConfigJson(document_, child);
  }
  return std::nullopt;
}

std::size_t ConfigJson::Size() const { return document_->nodes[node_].children.size(); }

std::optional<ConfigJson> ConfigJson::At(std::size_t index) const {
  const Document::Node& node = document_->nodes[node_];
  if (node.type != Type::Array || index >= node.children.size()) return std::nullopt;
  return ConfigJson(document_, node.children[index]);
}

bool ConfigJson::AsBool() const {
  const Document::Node& node = document_->nodes[node_];
  return node.type == Type::Boolean && node.boolean;
}

std::int32_t ConfigJson::AsInt() const { return document_->nodes[node_].integer; }

std::string ConfigJson::AsRawString() const { return std::string(document_->nodes[node_].raw); }

}  // namespace cr
