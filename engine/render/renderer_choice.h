#pragma once
#include <string>
#include <string_view>

namespace cr {

/// Which SDL renderer fits the machine. GL that Mesa runs on the CPU (llvmpipe, softpipe, swrast)
/// costs far more than SDL's own software renderer: tens of MiB of JIT code and a pool of worker
/// threads woken every frame.
class RendererChoice {
 public:
  /// True for a GL_RENDERER string naming one of Mesa's CPU rasterisers.
  static bool IsCpuRasteriser(std::string_view glRenderer);
  /// True when the machine has a GPU render node a GL driver could use; without one GL can only
  /// run on the CPU, so there is nothing to ask it.
  static bool HasGpuDevice();
  /// `requested` as a driver name: "auto" stays "auto", "gl" means "opengl"; lower case.
  static std::string Normalise(std::string_view requested);
};

}  // namespace cr
