/*
 * Turns a JSON document into its canonical text and can tell whether two documents load alike.
 * Each value is first rendered on one line, and if that does not fit it is broken up as an object,
 * a packed array or a list, whose members go through the same choice at a deeper indent. The text
 * grows in one string as the recursion proceeds, so the column passed down has to match what was
 * already written. Widths count characters, not bytes.
 */
#include "tools/scene_format/json_layout.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace cr::tools {
namespace {

using Json = nlohmann::ordered_json;

std::string ShortFloat(double value) {
  if (value == 0 && std::signbit(value)) return "-0.0";  // "-0" would read back as the integer 0
  char text[64];
  const auto single = static_cast<float>(value);
  // A double beyond float range turns infinite and a tiny one turns to zero: 1e300 and 1e-60 both
  // fail this test and are written as doubles.
  const bool fitsFloat = std::isfinite(single) && (value == 0 || single != 0);
  auto end = fitsFloat ? std::to_chars(text, text + sizeof text, single).ptr
                       : std::to_chars(text, text + sizeof text, value).ptr;
  std::string out(text, end);
  // Read through a double as the loaders do; if that lands on another float keep the exact double.
  if (fitsFloat && static_cast<float>(std::strtod(out.c_str(), nullptr)) != single) {
    out.assign(text, std::to_chars(text, text + sizeof text, value).ptr);
  }
  return out;
}

std::string Scalar(const Json& value) {
  if (value.is_number_float()) return ShortFloat(value.get<double>());
  return value.dump();
}

}  // namespace

int DisplayWidth(std::string_view text) {
  int width = 0;
  // "é" is the two bytes C3 A9; the second is a continuation byte and adds nothing, so the width
  // is 1.
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;  // count UTF-8 lead bytes, not bytes
  return width;
}

namespace {

// Empty arrays and objects count as scalars, so they stay "[]" or "{}" and are not split over
// lines.
bool IsScalar(const Json& value) { return !value.is_structured() || value.empty(); }

bool IsSmallArray(const Json& value) {
  if (!value.is_array() || value.size() > 4) return false;
  for (const auto& e : value) {
    if (!IsScalar(e)) return false;
  }
  return true;
}

std::string Inline(const Json& value) {
  if (IsScalar(value)) return value.is_structured() ? (value.is_array() ? "[]" : "{}") : Scalar(value);
  std::string out(1, value.is_array() ? '[' : '{');
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    // Dumping the key as a JSON string adds its quotes and escapes.
    if (value.is_object()) out += Json(it.key()).dump() + ": ";
    out += Inline(*it);
  }
  out += value.is_array() ? ']' : '}';
  return out;
}

class Layout {
 public:
  explicit Layout(int width) : width_(width) {}

  // Writes `value` whose first line starts at column `column`, its following lines indented by `indent`.
  void Write(const Json& value, int column, int indent, bool lastOnLine) {
    const std::string flat = Inline(value);
    const int trail = lastOnLine ? 0 : 1;  // room for the comma that follows
    // At width 120 and column 10, a flat text of 110 columns fits as the last member, but not with
    // a comma after it, which would make 121. A scalar is written even when too wide, as it cannot
    // be broken.
    if (IsScalar(value) || column + DisplayWidth(flat) + trail <= width_) {
      out_ += flat;
      return;
    }
    if (value.is_object()) {
      WriteObject(value, indent);
    } else if (PackedArray(value)) {
      WritePacked(value, indent);
    } else {
      WriteList(value, indent);
    }
  }

  std::string Take() { return std::move(out_); }

 private:
  static bool PackedArray(const Json& value) {
    for (const auto& e : value) {
      if (!IsScalar(e) && !IsSmallArray(e)) return false;
    }
    return true;
  }

  void NewLine(int indent) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent), ' ');
  }

  void WriteObject(const Json& value, int indent) {
    out_ += '{';
    std::size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
      NewLine(indent + 2);
      const std::string key = Json(it.key()).dump() + ": ";
      out_ += key;
      const bool last = i + 1 == value.size();
      // The value starts after its key: at indent 0 the key text "pos": with its space takes 7
      // columns, so the value begins at column 2 + 7 = 9.
      Write(*it, indent + 2 + DisplayWidth(key), indent + 2, last);
      if (!last) out_ += ',';
    }
    NewLine(indent);
    out_ += '}';
  }

  void WriteList(const Json& value, int indent) {
    out_ += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      NewLine(indent + 2);
      const bool last = i + 1 == value.size();
      Write(value[i], indent + 2, indent + 2, last);
      if (!last) out_ += ',';
    }
    NewLine(indent);
    out_ += ']';
  }

  // Numbers and points fill each line up to the width, as a designer lays out a terrain's points.
  void WritePacked(const Json& value, int indent) {
    out_ += '[';
    int column = width_;  // forces a new line before the first element
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::string item = Inline(value[i]);
      if (i + 1 < value.size()) item += ',';
      // The 1 is the space before the item, and the item already includes its comma. At width 120
      // and column 115, an item of 4 columns stays on the line (120) and one of 5 wraps. An item
      // wider than a whole line still gets written, on a line of its own.
      if (column + 1 + DisplayWidth(item) > width_) {
        NewLine(indent + 2);
        column = indent + 2;
      } else {
        out_ += ' ';
        ++column;
      }
      out_ += item;
      column += DisplayWidth(item);
    }
    NewLine(indent);
    out_ += ']';
  }

  int width_;
  std::string out_;
};

}  // namespace

std::string CanonicalJson(const Json& document, int width) {
  Layout layout(width);
  // The root starts at column 0 and no comma follows it.
  layout.Write(document, 0, 0, true);
  return layout.Take() + '\n';
}

bool SameAsLoaded(const Json& a, const Json& b) {
  // Numbers are compared before the types are, because 2.0 and 2 have different JSON types. Two
  // integers are compared exactly: 16777216 and 16777217 would be equal as floats.
  if (a.is_number() && b.is_number()) {
    // 2.0 may come back as the integer 2: every loader reads an integral float as the integer's value.
    if (!a.is_number_float() && !b.is_number_float()) return a == b;
    // Comparing bits keeps -0.0 apart from 0, which == would call equal.
    return std::bit_cast<std::uint32_t>(static_cast<float>(a.get<double>())) ==
           std::bit_cast<std::uint32_t>(static_cast<float>(b.get<double>()));
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    // Members are compared in pairs, so a changed key order counts as a difference. The size test
    // above keeps `j` within its object.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      if (i.key() != j.key() || !SameAsLoaded(*i, *j)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameAsLoaded(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace cr::tools
