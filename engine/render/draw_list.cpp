/*
 * Records a frame's drawing as commands and later replays them through SDL. Begin resets the list,
 * the Add calls turn meshes and rectangles into commands that pass through Push, and Submit plays
 * them back in the order they were added. Triangle commands hold ranges into shared vertex and
 * index arrays, so those arrays and the command list are emptied together. SameAs compares two
 * recorded lists without using the renderer.
 */
#include "engine/render/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/math/scalar.h"

namespace cr {
namespace {

// Clamps before scaling, so out-of-range channels cannot wrap in the byte, and rounds to nearest:
// 0.5 gives 127.5 and so 128.
std::array<std::uint8_t, 4> ToBytes(const Color& color) {
  const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// The user data holds a number, not an address, so it must not be dereferenced. Zero means no
// texture or one never stamped.
std::uintptr_t StampOf(SDL_Texture* texture) {
  return texture ? reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
  // Comparing bits can only err towards different, as with 0.0 and -0.0.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

struct DrawList::Scratch {
  std::vector<SDL_Vertex> vertices;
};

DrawList::DrawList() : scratch_(std::make_unique<Scratch>()) {}
// Defined here, like the moves below, because the owning pointer needs the complete Scratch to
// delete it. A moved-from list has no scratch until another list is moved into it, and Submit
// needs one.
DrawList::~DrawList() = default;
DrawList::DrawList(DrawList&&) noexcept = default;
DrawList& DrawList::operator=(DrawList&&) noexcept = default;

void DrawList::Stamp(SDL_Texture* texture) {
  // Incremented before use, so the first stamp is 1 and 0 stays free for unstamped textures. A
  // fresh number after a pixel change makes frames differ though the texture pointer is the same.
  static std::uintptr_t next = 0;
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++next));
}

void DrawList::Begin(const Color& background, int width, int height) {
  background_ = ToBytes(background);
  width_ = width;
  height_ = height;
  comparable_ = true;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::Push(const Command& command) {
  // Checked before the shortcut below and not undone by it, so a frame stays incomparable even
  // when a later fill hides the unstamped texture.
  if (command.texture && command.stamp == 0) comparable_ = false;
  // An opaque fill over the whole picture hides everything before it: it becomes the clear.
  if (command.kind == Kind::Fill && command.colour[3] == 255 && command.target[0] <= 0 && command.target[1] <= 0 &&
      command.target[0] + command.target[2] >= static_cast<float>(width_) &&
      command.target[1] + command.target[3] >= static_cast<float>(height_)) {
    // On a 1280 by 720 picture, a fill at x -5 with width 1290 ends at 1285 and covers the width.
    // No remaining command refers to the geometry, so it goes too.
    background_ = command.colour;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    return;
  }
  commands_.push_back(command);
}

std::optional<DrawList::Command> DrawList::Upright(const Command& tinted, const SpriteMesh& mesh, int base) {
  const SpriteMesh::Vertex* q = &mesh.vertices[static_cast<std::size_t>(base)];
  // Expects the corners in order around the quad, with 0 and 3 sharing one side and 1 and 2 the
  // other. The comparison is exact, so a slightly turned quad stays as triangles.
  const bool upright = q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
                       q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y;
  if (!upright) return std::nullopt;
  const float x0 = q[0].position.x, x1 = q[1].position.x, y0 = q[0].position.y, y1 = q[3].position.y;
  Command command = tinted;
  command.target = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  if (!command.texture) {
    command.kind = Kind::Fill;
    return command;
  }
  const bool mapsUpright =
      q[0].uv.x == q[3].uv.x && q[1].uv.x == q[2].uv.x && q[0].uv.y == q[1].uv.y && q[2].uv.y == q[3].uv.y;
  int width = 0, height = 0;
  if (!mapsUpright || SDL_QueryTexture(command.texture, nullptr, nullptr, &width, &height) != 0) return std::nullopt;
  const float u0 = q[0].uv.x, u1 = q[1].uv.x, v0 = q[0].uv.y, v1 = q[3].uv.y;
  const auto texel = [](float at, int size) { return static_cast<int>(std::lround(at * static_cast<float>(size))); };
  const int left = texel(std::min(u0, u1), width), right = texel(std::max(u0, u1), width);
  const int top = texel(std::min(v0, v1), height), bottom = texel(std::max(v0, v1), height);
  // A part that rounds to no whole texel cannot be a source rectangle, so the mesh keeps its
  // triangles.
  if (right <= left || bottom <= top) return std::nullopt;
  command.kind = Kind::Copy;
  command.source = {left, top, right - left, bottom - top};
  // An axis is flipped only when screen and texture run opposite ways: x from 10 to 50 with u from
  // 1 to 0 flips, while both reversed cancel out.
  command.flip = static_cast<std::uint8_t>(((x1 > x0) != (u1 > u0) ? SDL_FLIP_HORIZONTAL : 0) |
                                           ((y1 > y0) != (v1 > v0) ? SDL_FLIP_VERTICAL : 0));
  return command;
}

void DrawList::Add(SDL_Texture* texture, const Color& tint, const SpriteMesh& mesh) {
  if (mesh.indices.empty()) return;
  Command command;
  command.colour = ToBytes(tint);
  command.texture = texture;
  command.stamp = StampOf(texture);
  // Meshes made of separate quads (two triangles on four vertices each) may go as rectangles.
  const auto& in = mesh.indices;
  // Two quads have 8 vertices and 12 indices, and 8 * 6 equals 12 * 4. The loop then wants the
  // second quad's indices to be 4, 5, 6, 4, 6, 7.
  bool quads = mesh.vertices.size() * 6 == in.size() * 4;
  for (std::size_t i = 0; quads && i < in.size(); i += 6) {
    const int b = static_cast<int>(i / 6 * 4);
    quads = in[i] == b && in[i + 1] == b + 1 && in[i + 2] == b + 2 && in[i + 3] == b && in[i + 4] == b + 2 &&
            in[i + 5] == b + 3;
  }
  // Collected apart from the frame, so that one unsuitable quad sends the whole mesh on as
  // triangles with nothing half added.
  std::vector<Command>& rectangles = pending_;
  rectangles.clear();
  for (int b = 0; quads && b < static_cast<int>(mesh.vertices.size()); b += 4) {
    const std::optional<Command> rectangle = Upright(command, mesh, b);
    quads = rectangle.has_value();
    if (quads) rectangles.push_back(*rectangle);
  }
  if (quads) {
    for (const Command& rectangle : rectangles) Push(rectangle);
    return;
  }
  command.kind = Kind::Triangles;
  // Indices stay relative to the mesh's own first vertex, since Submit hands SDL each command's
  // vertices separately.
  command.firstVertex = static_cast<int>(vertices_.size());
  command.vertexCount = static_cast<int>(mesh.vertices.size());
  command.firstIndex = static_cast<int>(indices_.size());
  command.indexCount = static_cast<int>(in.size());
  vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
  indices_.insert(indices_.end(), in.begin(), in.end());
  Push(command);
}

void DrawList::AddCopy(SDL_Texture* texture, const std::array<int, 4>& source, const std::array<float, 4>& target) {
  Command command;
  command.kind = Kind::Copy;
  command.colour = {255, 255, 255, 255};
  command.texture = texture;
  command.stamp = StampOf(texture);
  command.source = source;
  command.target = target;
  Push(command);
}

void DrawList::AddRectangle(const std::array<float, 4>& target, const Color& color) {
  Command command;
  command.kind = Kind::Fill;
  command.colour = ToBytes(color);
  command.target = target;
  Push(command);
}

bool DrawList::SameAs(const DrawList& other) const {
  return comparable_ && other.comparable_ && background_ == other.background_ && width_ == other.width_ &&
         height_ == other.height_ && commands_ == other.commands_ && SameBytes(vertices_, other.vertices_) &&
         SameBytes(indices_, other.indices_);
}

void DrawList::Submit(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, background_[0], background_[1], background_[2], background_[3]);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  auto& sdl = scratch_->vertices;
  for (const Command& c : commands_) {
    const SDL_FRect target{c.target[0], c.target[1], c.target[2], c.target[3]};
    switch (c.kind) {
      case Kind::Fill:
        SDL_SetRenderDrawColor(renderer, c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
        // Blending an opaque colour replaces what is there; the software renderer does that faster unblended.
        if (c.colour[3] == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer, &target);
        // Later translucent fills and untextured triangles rely on the renderer blending again.
        if (c.colour[3] == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        break;
      case Kind::Copy: {
        const SDL_Rect source{c.source[0], c.source[1], c.source[2], c.source[3]};
        SDL_SetTextureColorMod(c.texture, c.colour[0], c.colour[1], c.colour[2]);
        SDL_SetTextureAlphaMod(c.texture, c.colour[3]);
        if (c.flip == 0) {
          SDL_RenderCopyF(renderer, c.texture, &source, &target);
        } else {
          SDL_RenderCopyExF(renderer, c.texture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        }
        break;
      }
      case Kind::Triangles: {
        const SDL_Color colour{c.colour[0], c.colour[1], c.colour[2], c.colour[3]};
        if (c.texture) {
          // The vertices carry the tint; a copy may have left one on the texture.
          SDL_SetTextureColorMod(c.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(c.texture, 255);
        }
        sdl.clear();
        for (int i = 0; i < c.vertexCount; ++i) {
          const SpriteMesh::Vertex& v = vertices_[static_cast<std::size_t>(c.firstVertex + i)];
          sdl.push_back({{v.position.x, v.position.y}, colour, {v.uv.x, v.uv.y}});
        }
        // The first index exists for each batch, because Add drops meshes without indices.
        SDL_RenderGeometry(renderer, c.texture, sdl.data(), c.vertexCount,
                           &indices_[static_cast<std::size_t>(c.firstIndex)], c.indexCount);
        break;
      }
    }
  }
}

// Fills count as copies too, since only triangles are left out.
int DrawList::copies() const {
  return static_cast<int>(
      std::count_if(commands_.begin(), commands_.end(), [](const Command& c) { return c.kind != Kind::Triangles; }));
}

int DrawList::batches() const { return static_cast<int>(commands_.size()) - copies(); }

}  // namespace cr
