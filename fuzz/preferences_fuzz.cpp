// A preferences file as found on disk: whatever it holds, a value flushed to it must read back.
#include <system_error>

#include "engine/services/preferences.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  const auto folder = cr::fuzz::Scratch() / "preferences";
  std::error_code error;
  std::filesystem::remove_all(folder, error);  // with the damaged files set aside last time
  std::filesystem::create_directories(folder);
  const auto file = folder / "preferences.db";
  cr::fuzz::WriteFile(file, cr::fuzz::AsText(data, size));
  bool flushed = false;
  {
    auto prefs = cr::Preferences::Open(file);
    (void)prefs->GetInt("lvl0");
    (void)prefs->GetString("id");
    prefs->SetInt("fuzz", 7);
    prefs->SetString("id", "fuzz");
    flushed = prefs->Flush();
  }
  if (!flushed) return 0;
  auto reopened = cr::Preferences::Open(file);
  if (reopened->GetInt("fuzz") != 7 || reopened->GetString("id") != "fuzz") cr::fuzz::Fault("a flushed value was lost");
  return 0;
}
