/*
 * Checks how renderer names are read: whether a GL renderer string means drawing on the CPU, and
 * how a requested name is brought to one spelling.
 */
#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

namespace cr::testing {
namespace {

// A mention of LLVM is not enough to mean the CPU: the Radeon string has it too and must be told
// apart from llvmpipe.
TEST(RendererChoiceTest, MesasCpuRasterisersAreToldFromGpus) {
  struct Case {
    const char* glRenderer;
    bool onTheCpu;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RendererChoice::IsCpuRasteriser(c.glRenderer), c.onTheCpu) << c.glRenderer;
}

TEST(RendererChoiceTest, NamesAreLowerCasedAndGlMeansOpengl) {
  EXPECT_EQ(RendererChoice::Normalise(""), "auto");
  EXPECT_EQ(RendererChoice::Normalise("Software"), "software");
  EXPECT_EQ(RendererChoice::Normalise("GL"), "opengl");
  EXPECT_EQ(RendererChoice::Normalise("opengles2"), "opengles2");
}

}  // namespace
}  // namespace cr::testing
