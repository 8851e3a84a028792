/*
 * Turns an nlohmann exception into a position and a cause, using the byte offset of a syntax error
 * or, for other errors, searching the text for what the message quotes.
 */
#include "engine/core/json_error.h"

#include <nlohmann/json.hpp>

namespace cr {
namespace {

// Columns count bytes, so a multi-byte character advances them by more than one.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

std::string DescribeJsonError(const std::exception& error, std::string_view text) {
  std::string what = error.what();
  if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
    if (auto colon = what.find("; "); colon != std::string::npos) what = what.substr(colon + 2);
    // The parser counts bytes from 1 and LineAndColumn from 0; testing for 0 keeps the unsigned
    // subtraction from wrapping.
    return LineAndColumn(text, syntax->byte == 0 ? 0 : syntax->byte - 1) + ": syntax error: " + what;
  }
  if (auto tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
  std::size_t byte = 0;
  const std::size_t open = what.find('\''), close = what.rfind('\'');
  // The first occurrence of the quoted text gives the position; without quotes byte stays 0, which
  // reads as 1:1.
  if (open != std::string::npos && close > open) byte = text.find(what.substr(open + 1, close - open - 1));
  return (byte == std::string_view::npos ? "1:1" : LineAndColumn(text, byte)) + ": " + what;
}

}  // namespace cr
