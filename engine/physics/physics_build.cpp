#include "engine/physics/physics_build.h"

#include <box2d/b2_common.h>

#include "engine/core/build_id.h"

namespace cr {
namespace {

constexpr const char* kCompiler =
#if defined(__clang__)
    "clang " __clang_version__;
#elif defined(__GNUC__)
    "gcc " __VERSION__;
#else
    "unknown compiler";
#endif

constexpr const char* kProcessor =
#if defined(__x86_64__)
    "x86_64";
#elif defined(__aarch64__)
    "aarch64";
#elif defined(__wasm__)
    "wasm";
#else
    "other processor";
#endif

// A prefix of the library's build id tells one packaging of the same release from another.
constexpr std::size_t kShortId = 12;

}  // namespace

std::string PhysicsBuild() {
  std::string text = "box2d " + std::to_string(b2_version.major) + "." + std::to_string(b2_version.minor) + "." +
                     std::to_string(b2_version.revision);
  // By name: b2_version itself may be a copy inside the program.
  const std::string library = BuildIdOfLibrary("libbox2d");
  if (!library.empty()) text += " " + library.substr(0, kShortId);
  return text + ", " + kCompiler + ", " + kProcessor;
}

}  // namespace cr
