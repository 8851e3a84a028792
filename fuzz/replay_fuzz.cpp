// A replay file: refused, or loaded, saved and loaded again to the same recording.
#include <stdexcept>

#include "engine/input/replay_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cr::fuzz::SetUpGame();
  const auto input = cr::fuzz::Scratch() / "input.replay";
  const auto again = cr::fuzz::Scratch() / "saved.replay";
  cr::fuzz::WriteFile(input, cr::fuzz::AsText(data, size));
  cr::ReplayFile replay;
  try {
    replay = cr::ReplayFile::Load(input);
  } catch (const std::runtime_error&) {
    // A std::runtime_error is the accepted refusal; an exception of another kind escapes and fails
    // the run.
    return 0;
  }
  if (!replay.Save(again)) cr::fuzz::Fault("a loaded replay cannot be saved");
  // This load stands outside the try block, so a saved file that is refused also fails the run.
  const cr::ReplayFile reloaded = cr::ReplayFile::Load(again);
  // Compared field by field, so a value lost in Save or Load shows up.
  if (reloaded.scene != replay.scene || reloaded.seed != replay.seed ||
      reloaded.checksumEvery != replay.checksumEvery || reloaded.frames != replay.frames ||
      reloaded.checksums != replay.checksums)
    cr::fuzz::Fault("a saved replay reads back differently");
  return 0;
}
