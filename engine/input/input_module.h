#pragma once
#include <memory>

#include "engine/core/runtime_module.h"

namespace cr {

class InputSource;

/// Reads one InputFrame at the start of every frame and makes it the frame's Input; a focus
/// change in it reaches every component's OnFocusChanged, and a quit request the runtime.
class InputModule : public RuntimeModule {
 public:
  /// Reads the devices through SDL (SdlInput).
  InputModule();
  /// Reads `source` instead: a script, a replay, a recorder. It must outlive the module.
  explicit InputModule(InputSource& source);
  /// Leaves Input empty again.
  ~InputModule() override;
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;

  void BeginFrame() override;

 private:
  std::unique_ptr<InputSource> devices_;
  InputSource* source_;
};

}  // namespace cr
