// A localisation table.
#include "engine/services/localisation.h"
#include "fuzz_support.h"

// Passes when building the table and both lookups finish without a crash or an escaping exception;
// the returned texts are not checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  const auto file = cr::fuzz::Scratch() / "strings.json";
  cr::fuzz::WriteFile(file, cr::fuzz::AsText(data, size));
  cr::Localisation table(file, "Arabic");
  (void)table.Get("play");
  (void)cr::ToArabicDigits(table.Get("cookie_tips"));
  return 0;
}
