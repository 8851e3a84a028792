#pragma once
#include "engine/core/runtime_module.h"

namespace cr {

/// Moves the shared HttpClient's transfers on at the start of every frame, so requests complete
/// (and their routines resume) on the main loop.
class HttpPollModule : public RuntimeModule {
 public:
  void BeginFrame() override;
};

}  // namespace cr
