/*
 * Gives the fuzz harnesses a private folder to write in and a game set up without sound output.
 * Scratch and Assets build their folders on the first call and return the same path afterwards,
 * with Assets inside Scratch. SetUpGame also does its work once, so a harness can call it for
 * every input.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "game/level/game_layers.h"
#include "game/register.h"

namespace cr::fuzz {
namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path folder = [] {
    const fs::path made = fs::temp_directory_path() / ("cr-fuzz-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier process may bear this name.
    fs::remove_all(made);
    fs::create_directories(made);
    std::atexit([] {
      std::error_code error;
      fs::remove_all(Scratch(), error);
    });
    return made;
  }();
  return folder;
}

const fs::path& Assets() {
  static const fs::path folder = [] {
    const fs::path real = CR_SOURCE_DIR "/assets";
    const fs::path made = Scratch() / "assets";
    fs::create_directories(made);
    for (const auto& entry : fs::directory_iterator(real)) {
      const fs::path name = entry.path().filename();
      if (name != "scenes" && name != "templates") {
        // Linked as a whole: a file written below such a folder would land among the real assets.
        fs::create_directory_symlink(entry.path(), made / name);
        continue;
      }
      for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
        const fs::path target = made / name / fs::relative(file.path(), entry.path());
        if (file.is_directory()) {
          fs::create_directories(target);
        } else {
          fs::create_directories(target.parent_path());
          fs::create_symlink(file.path(), target);
        }
      }
    }
    return made;
  }();
  return folder;
}

void WriteFile(const fs::path& file, std::string_view text) {
  std::error_code error;
  fs::remove(file, error);  // a link to a real asset is replaced, never written through
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void SetUpGame() {
  // The initialiser of a local static runs once, so later calls cost only a check.
  static const bool done = [] {
    Log::SetEcho(false);
    AudioDevice::UseNullBackend();
    RegisterAllTypes(TypeRegistry::Current());
    SetupGameLayers();
    return true;
  }();
  (void)done;
}

void Fault(std::string_view what) {
  // The length is passed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "fuzz fault: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace cr::fuzz
