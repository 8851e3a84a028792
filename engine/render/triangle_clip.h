#pragma once
#include <SDL_render.h>

#include <vector>

namespace cr {

/// The triangles `indices` picks from `vertices`, cut to `box`: positions, colours and texture
/// coordinates interpolated along the cuts, each piece a fan of its own vertices. SDL's software
/// renderer fills a triangle with 32-bit sums that overflow once it is some thousands of pixels
/// across (the ground in a close-up zoom) and then reads past its texture.
void ClipTriangles(const std::vector<SDL_Vertex>& vertices, const int* indices, int indexCount, const SDL_FRect& box,
                   std::vector<SDL_Vertex>& clippedVertices, std::vector<int>& clippedIndices);

}  // namespace cr
