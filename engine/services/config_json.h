#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cr {

namespace detail {
struct ConfigJsonDocument;
}

/// One value of a parsed remote-configuration document. Strings are kept as raw tokens: the
/// characters between the quotes exactly as written, escape sequences not decoded. Values are cheap
/// to copy; each shares its document.
class ConfigJson {
 public:
  /// The JSON type of a value.
  enum class Type { Null, Boolean, Number, String, Array, Object };

  /// Reads a whole document. Any JSON value is accepted at the top level (a bare `5` or `"text"` too)
  /// and nesting depth is unlimited. Empty text and text that is not exactly one JSON value (trailing
  /// bytes, bad syntax, invalid UTF-8, a leading byte-order mark) yield nullopt; so does an integer
  /// beyond 64 bits or a number beyond the range of a double. The literal `null` is a value of type
  /// Null.
  static std::optional<ConfigJson> Parse(std::string_view text);

  /// This value's JSON type.
  Type GetType() const;

  /// The first member called `name` (matched exactly against the decoded member name); nullopt when
  /// there is none or this value is not an object.
  std::optional<ConfigJson> Member(std::string_view name) const;
  /// Number of elements of an array or members of an object (duplicates counted); 0 otherwise.
  std::size_t Size() const;
  /// Element `index` of an array; nullopt when out of range or this value is not an array.
  std::optional<ConfigJson> At(std::size_t index) const;

  /// True only for the literal `true`; false for every other value.
  bool AsBool() const;
  /// A number written as an integer (no decimal point, no exponent) as a 32-bit integer; values
  /// beyond 32 bits keep their low 32 bits, as a narrowing cast would. Everything else — `5.0`,
  /// `5e0`, integers beyond 64 bits, non-numbers — reads as 0.
  std::int32_t AsInt() const;
  /// A string's characters between its quotes, undecoded (`"a\/b"` gives `a\/b`); empty for
  /// every other value.
  std::string AsRawString() const;

 private:
  ConfigJson(std::shared_ptr<const detail::ConfigJsonDocument> document, std::size_t node);

  std::shared_ptr<const detail::ConfigJsonDocument> document_;
  std::size_t node_;
};

}  // namespace cr
