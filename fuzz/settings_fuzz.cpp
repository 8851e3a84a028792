// A settings.ini file.
#include "engine/services/settings.h"
#include "fuzz_support.h"

// Reads the input back from a scratch file and looks up two keys; only a crash or an escaping
// exception fails the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  const auto file = cr::fuzz::Scratch() / "settings.ini";
  cr::fuzz::WriteFile(file, cr::fuzz::AsText(data, size));
  const cr::Settings settings = cr::Settings::Load(file);
  (void)settings.Get("config_host");
  (void)settings.Get("language");
  return 0;
}
