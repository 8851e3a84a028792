// Rasterises an SVG into square PNGs, one per size, for the desktop's icon themes:
//   icon-raster <file.svg> <output folder> <size>...   writes <folder>/<size>.png each
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/svg_raster.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icon-raster FILE.svg OUTPUT-FOLDER SIZE...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  for (int i = 3; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    if (!cr::SaveSvgAsPng(argv[1], size, folder / (std::to_string(size) + ".png"))) return 1;
  }
  return 0;
}
