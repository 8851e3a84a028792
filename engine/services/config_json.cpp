#include "engine/services/config_json.h"

#include <simdjson.h>

#include <algorithm>
#include <variant>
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

  simdjson::padded_string text;
  std::vector<Node> nodes;  // flat, so that neither building nor destroying recurses
};
}  // namespace detail

namespace {

namespace od = simdjson::ondemand;
using Document = detail::ConfigJsonDocument;

// Raw tokens run on over the whitespace up to the next token.
std::string_view TrimTrailingSpace(std::string_view token) {
  return token.substr(0, token.find_last_not_of(" \t\n\r") + 1);
}

// A value's raw token cannot fail; the document root's can.
simdjson::simdjson_result<std::string_view> RawToken(od::value& value) {
  return simdjson::simdjson_result<std::string_view>(value.raw_json_token());
}
simdjson::simdjson_result<std::string_view> RawToken(od::document& root) { return root.raw_json_token(); }

// A container being read. At namespace scope: clang 14 cannot generate code for a member template's
// default member initialiser used before the enclosing class is complete.
template <class Iterator>
struct Cursor {
  Iterator it;
  Iterator end;
  bool started = false;
};

// Walks the on-demand document depth first with an explicit stack of open containers, so any depth
// the text can hold is read without deep recursion. Only runs on text the DOM parser accepted.
class TreeBuilder {
 public:
  explicit TreeBuilder(Document& document) : document_(document) {}

  bool Build(od::document& root) {
    document_.nodes.emplace_back();
    if (!Fill(0, root)) return false;
    while (!open_.empty()) {
      if (!Step()) return false;
    }
    return true;
  }

 private:
  struct Open {
    std::size_t node;
    std::variant<Cursor<od::array_iterator>, Cursor<od::object_iterator>> cursor;
  };

  // Reads the next child of the innermost open container, or closes it.
  bool Step() {
    Open& top = open_.back();
    const std::size_t parent = top.node;
    if (auto* array = std::get_if<Cursor<od::array_iterator>>(&top.cursor)) {
      if (!Advance(*array)) return true;
      od::value value;
      if ((*array->it).get(value)) return false;
      return Fill(AddChild(parent, {}), value);
    }
    auto& object = std::get<Cursor<od::object_iterator>>(top.cursor);
    if (!Advance(object)) return true;
    od::field field;
    std::string_view name;
    if ((*object.it).get(field) || field.unescaped_key().get(name)) return false;
    return Fill(AddChild(parent, std::string(name)), field.value());
  }

  // Moves past the child read last time (it is fully consumed by now); false once the container
  // is exhausted, which closes it.
  template <class Iterator>
  bool Advance(Cursor<Iterator>& cursor) {
    if (cursor.started) ++cursor.it;
    cursor.started = true;
    if (cursor.it != cursor.end) return true;
    open_.pop_back();
    return false;
  }

  std::size_t AddChild(std::size_t parent, std::string name) {
    const std::size_t child = document_.nodes.size();
    document_.nodes.emplace_back().name = std::move(name);
    document_.nodes[parent].children.push_back(child);
    return child;
  }

  // Fills `node` from an on-demand value or the document root; a container is left open on the stack.
  template <class Value>
  bool Fill(std::size_t node, Value& value) {
    od::json_type type;
    if (value.type().get(type)) return false;
    Document::Node& target = document_.nodes[node];
    switch (type) {
      case od::json_type::array: {
        target.type = ConfigJson::Type::Array;
        od::array array;
        Cursor<od::array_iterator> cursor;
        if (value.get_array().get(array) || array.begin().get(cursor.it) || array.end().get(cursor.end)) {
          return false;
        }
        open_.push_back({node, cursor});
        return true;
      }
      case od::json_type::object: {
        target.type = ConfigJson::Type::Object;
        od::object object;
        Cursor<od::object_iterator> cursor;
        if (value.get_object().get(object) || object.begin().get(cursor.it) || object.end().get(cursor.end)) {
          return false;
        }
        open_.push_back({node, cursor});
        return true;
      }
      case od::json_type::number: {
        target.type = ConfigJson::Type::Number;
        std::int64_t integer = 0;
        // 5.0, 5e0 and integers beyond 64 bits are not integers and read as 0.
        if (!value.get_int64().get(integer)) target.integer = static_cast<std::int32_t>(integer);
        return true;
      }
      case od::json_type::string: {
        target.type = ConfigJson::Type::String;
        std::string_view token;
        if (RawToken(value).get(token)) return false;
        token = TrimTrailingSpace(token);
        target.raw = token.substr(1, token.size() - 2);
        return true;
      }
      case od::json_type::boolean:
        target.type = ConfigJson::Type::Boolean;
        return !value.get_bool().get(target.boolean);
      case od::json_type::null:
        return true;
    }
    return false;
  }

  Document& document_;
  std::vector<Open> open_;
};

}  // namespace

ConfigJson::ConfigJson(std::shared_ptr<const Document> document, std::size_t node)
    : document_(std::move(document)), node_(node) {}

std::optional<ConfigJson> ConfigJson::Parse(std::string_view text) {
  auto document = std::make_shared<Document>();
  document->text = simdjson::padded_string(text);
  // Depth is bounded by the number of opening brackets; size the parsers for that instead of
  // simdjson's default limit of 1024.
  const std::size_t depth = std::max<std::size_t>(
      simdjson::DEFAULT_MAX_DEPTH, 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '[') +
                                                                std::count(text.begin(), text.end(), '{')));
  const std::size_t capacity = std::max<std::size_t>(text.size(), 1);

  // On-demand parsing only checks what it visits: validate the whole text first.
  simdjson::dom::parser validator;
  simdjson::dom::element ignored;
  if (validator.allocate(capacity, depth) || validator.parse(document->text).get(ignored)) {
    return std::nullopt;
  }

  od::parser parser;
  od::document root;
  if (parser.allocate(capacity, depth) || parser.iterate(document->text).get(root)) return std::nullopt;
  if (!TreeBuilder(*document).Build(root)) return std::nullopt;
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
