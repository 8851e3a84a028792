// A remote configuration body, read and then walked as the game reads it.
#include "engine/services/config_json.h"
#include "fuzz_support.h"

namespace {

void Walk(const cr::ConfigJson& value, int depth) {
  (void)value.AsBool();
  (void)value.AsInt();
  (void)value.AsRawString();
  (void)value.Member("motd_url");
  if (depth == 64) return;  // the reader has no depth limit; this walk need not go further
  for (std::size_t i = 0; i < value.Size(); ++i)
    if (const auto element = value.At(i)) Walk(*element, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto document = cr::ConfigJson::Parse(cr::fuzz::AsText(data, size))) Walk(*document, 0);
  return 0;
}
