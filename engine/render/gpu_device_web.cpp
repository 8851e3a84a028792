#include <emscripten.h>

#include "engine/render/renderer_choice.h"

namespace cr {
namespace {

// WebGL runs on a GPU unless the browser had to fall back to a CPU rasteriser (SwiftShader, or
// Mesa's llvmpipe under it): then SDL's own software renderer draws faster.
EM_JS(int, WebGlOnGpu, (), {
  var gl = document.createElement("canvas").getContext("webgl");
  if (!gl) return 0;
  var info = gl.getExtension("WEBGL_debug_renderer_info");
  var name = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
  var lose = gl.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();
  var cpu = [ "swiftshader", "llvmpipe", "softpipe", "software" ];
  return cpu.some(function(word) { return name.toLowerCase().indexOf(word) >= 0; }) ? 0 : 1;
});

}  // namespace

bool RendererChoice::HasGpuDevice() { return WebGlOnGpu() != 0; }

}  // namespace cr
