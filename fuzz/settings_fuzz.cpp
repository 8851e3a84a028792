// A settings.ini file: read, one setting changed and written back, read again: every good line
// keeps its value.
#include <system_error>

#include "engine/services/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  const auto folder = cr::fuzz::Scratch() / "settings";
  std::error_code error;
  std::filesystem::remove_all(folder, error);  // with the copies of old files kept last time
  std::filesystem::create_directories(folder);
  const auto file = folder / "settings.ini";
  cr::fuzz::WriteFile(file, cr::fuzz::AsText(data, size));
  cr::Settings settings = cr::Settings::Load(file);
  const cr::Settings before = settings;
  settings.Set("fuzz_key", "written");
  if (!settings.Save()) cr::fuzz::Fault("the settings could not be written back");
  if (size > cr::Settings::kMaxFileBytes) return 0;  // read in part: the rest is in the copy kept
  const cr::Settings again = cr::Settings::Load(file);
  for (const char* key : {"config_host", "language", "renderer", "music_volume", "sound_volume", "window_size",
                          "fullscreen", "a", "key_gas"}) {
    if (again.Get(key) != before.Get(key)) cr::fuzz::Fault("a good line changed on its way back");
  }
  if (again.Get("fuzz_key") != "written") cr::fuzz::Fault("a setting was not written");
  return 0;
}
