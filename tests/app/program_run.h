#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace cr {

/// What a finished program left: its exit status (-1 when it did not exit by itself) and what it
/// wrote to each stream.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

/// Runs `program` with `args` to its end, in this process's environment plus `environment`
/// ("NAME=value" each, replacing a variable of the same name), in the folder `workingDir`.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {},
                      const std::filesystem::path& workingDir = std::filesystem::current_path());

}  // namespace cr
