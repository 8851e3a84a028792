#include "engine/render/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/math/scalar.h"
#include "engine/render/triangle_clip.h"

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

/// The pixels a rectangle covers: each edge rounded on its own, so neighbours share their edge.
std::array<float, 4> OnPixels(const std::array<float, 4>& r) {
  const float left = std::round(r[0]), top = std::round(r[1]);
  return {left, top, std::round(r[0] + r[2]) - left, std::round(r[1] + r[3]) - top};
}

PixelRect ToPixelRect(const std::array<float, 4>& r) {
  return {static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]), static_cast<int>(r[3])};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a[0], b[0]), top = std::min(a[1], b[1]);
  return {left, top, std::max(a[0] + a[2], b[0] + b[2]) - left, std::max(a[1] + a[3], b[1] + b[3]) - top};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

/// Beyond this many separate areas one more is merged into its neighbour.
constexpr std::size_t kMaxAreas = 4;
/// Triangles reaching further than this many pixels past the picture are cut to it first.
constexpr float kTriangleReach = 2048;

/// Changes covering more than 1/this of the picture draw it whole.
constexpr long long kFullRedrawShare = 3;

/// Cuts a scaled copy of `source` onto `target` to the picture (`width` × `height`), the source in
/// proportion. The software renderer would otherwise scale all of a copy reaching past the picture
/// into a scratch image first, then copy the part that shows.
void CutToPicture(SDL_Rect& source, SDL_Rect& target, int width, int height) {
  const auto cut = [](int& from, int& length, int& to, int& span, int picture) {
    const int before = std::max(0, -to), after = std::max(0, to + span - picture);
    if (before == 0 && after == 0) return;
    const double ratio = static_cast<double>(length) / span;
    const int sourceBefore = static_cast<int>(std::lround(before * ratio));
    const int sourceAfter = static_cast<int>(std::lround(after * ratio));
    from += sourceBefore;
    length = std::max(1, length - sourceBefore - sourceAfter);
    to += before;
    span -= before + after;
  };
  cut(source.x, source.w, target.x, target.w, width);
  cut(source.y, source.h, target.y, target.h, height);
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
  std::vector<SDL_Vertex> clipped;
  std::vector<int> clippedIndices;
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

void DrawList::Push(Command command) {
  if (command.kind != Kind::Triangles) {
    command.target = OnPixels(command.target);
    if (command.target[2] <= 0 || command.target[3] <= 0) return;  // covers no pixel
  }
  if (command.texture && command.stamp == 0) comparable_ = false;
  // An opaque fill over the whole picture hides everything before it: it becomes the clear.
  if (command.kind == Kind::Fill && command.colour[3] == 255 && command.target[0] <= 0 && command.target[1] <= 0 &&
      command.target[0] + command.target[2] >= static_cast<float>(width_) &&
      command.target[1] + command.target[3] >= static_cast<float>(height_)) {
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
  if (right <= left || bottom <= top) return std::nullopt;
  command.kind = Kind::Copy;
  command.source = {left, top, right - left, bottom - top};
  // The whole of an image rasterised for this size, off by a rounding: drawn at the image's own
  // size, a 1:1 copy.
  if (left == 0 && top == 0 && right == width && bottom == height) {
    const std::array<float, 4> onPixels = OnPixels(command.target);
    if (std::abs(onPixels[2] - static_cast<float>(width)) <= 1 &&
        std::abs(onPixels[3] - static_cast<float>(height)) <= 1)
      command.target = {onPixels[0], onPixels[1], static_cast<float>(width), static_cast<float>(height)};
  }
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

std::optional<std::vector<PixelRect>> DrawList::ChangesFrom(const DrawList& shown) const {
  if (!comparable_ || !shown.comparable_ || width_ != shown.width_ || height_ != shown.height_ ||
      background_ != shown.background_ || commands_.size() != shown.commands_.size())
    return std::nullopt;
  std::vector<PixelRect> areas;
  const auto add = [&](PixelRect area) {
    for (auto it = areas.begin(); it != areas.end();)
      if (Overlap(*it, area)) {
        area = Union(area, *it);
        it = areas.erase(it);
      } else {
        ++it;
      }
    if (areas.size() == kMaxAreas) {
      area = Union(area, areas.back());
      areas.pop_back();
    }
    areas.push_back(area);
  };
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& now = commands_[i];
    const Command& before = shown.commands_[i];
    if (now == before &&
        (now.kind != Kind::Triangles ||
         (std::equal(vertices_.begin() + now.firstVertex, vertices_.begin() + now.firstVertex + now.vertexCount,
                     shown.vertices_.begin() + before.firstVertex,
                     [](const SpriteMesh::Vertex& a, const SpriteMesh::Vertex& b) {
                       return std::memcmp(&a, &b, sizeof a) == 0;
                     }) &&
          std::equal(indices_.begin() + now.firstIndex, indices_.begin() + now.firstIndex + now.indexCount,
                     shown.indices_.begin() + before.firstIndex))))
      continue;
    // Triangles may cover anything; so may a frame whose order changed.
    if (now.kind == Kind::Triangles || before.kind == Kind::Triangles) return std::nullopt;
    add(ToPixelRect(now.target));
    add(ToPixelRect(before.target));
  }
  // Each area draws the whole list again, clipped: past a share of the picture one full frame is cheaper.
  long long covered = 0;
  for (const PixelRect& area : areas) covered += static_cast<long long>(area[2]) * area[3];
  if (covered * kFullRedrawShare > static_cast<long long>(width_) * height_) return std::nullopt;
  return areas;
}

bool DrawList::StartsHidingPicture() const {
  if (commands_.empty() || commands_.front().kind != Kind::Copy) return false;
  const Command& first = commands_.front();
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  return SDL_GetTextureBlendMode(first.texture, &blend) == 0 && blend == SDL_BLENDMODE_NONE && first.target[0] <= 0 &&
         first.target[1] <= 0 && first.target[0] + first.target[2] >= static_cast<float>(width_) &&
         first.target[1] + first.target[3] >= static_cast<float>(height_);
}

void DrawList::Submit(SDL_Renderer* renderer) {
  // A picture covered by its first, opaque copy (a sky) needs no clearing: a full-picture fill less.
  if (!StartsHidingPicture()) {
    SDL_SetRenderDrawColor(renderer, background_[0], background_[1], background_[2], background_[3]);
    SDL_RenderClear(renderer);
  }
  Send(renderer, {0, 0, width_, height_});
}

void DrawList::Submit(SDL_Renderer* renderer, const std::vector<PixelRect>& areas) {
  const bool hidden = StartsHidingPicture();
  for (const PixelRect& area : areas) {
    const SDL_Rect clip{area[0], area[1], area[2], area[3]};
    SDL_RenderSetClipRect(renderer, &clip);
    if (!hidden) {
      SDL_SetRenderDrawColor(renderer, background_[0], background_[1], background_[2], background_[3]);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer, &clip);  // a clear ignores the clip
    }
    Send(renderer, area);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::Send(SDL_Renderer* renderer, const PixelRect& bounds) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  auto& sdl = scratch_->vertices;
  for (const Command& c : commands_) {
    // Copies and fills lie on whole pixels (Push rounded them); triangles carry their own positions.
    SDL_Rect target{static_cast<int>(c.target[0]), static_cast<int>(c.target[1]), static_cast<int>(c.target[2]),
                    static_cast<int>(c.target[3])};
    SDL_Rect visible{};
    const SDL_Rect inside{bounds[0], bounds[1], bounds[2], bounds[3]};
    if (c.kind != Kind::Triangles && !SDL_IntersectRect(&target, &inside, &visible)) continue;
    switch (c.kind) {
      case Kind::Fill:
        SDL_SetRenderDrawColor(renderer, c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
        // Blending an opaque colour replaces what is there; the software renderer does that faster unblended.
        if (c.colour[3] == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &target);
        if (c.colour[3] == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        break;
      case Kind::Copy: {
        SDL_Rect source{c.source[0], c.source[1], c.source[2], c.source[3]};
        if (source.w == target.w && source.h == target.h) {
          // A 1:1 copy is cut to what shows here exactly. The software renderer would otherwise
          // take whole images (and, partly off the picture, read past big ones).
          const int cutLeft = visible.x - target.x, cutRight = target.x + target.w - visible.x - visible.w;
          const int cutTop = visible.y - target.y, cutBottom = target.y + target.h - visible.y - visible.h;
          source.x += (c.flip & SDL_FLIP_HORIZONTAL) ? cutRight : cutLeft;
          source.y += (c.flip & SDL_FLIP_VERTICAL) ? cutBottom : cutTop;
          source.w = visible.w;
          source.h = visible.h;
          target = visible;
        } else if (c.flip == 0) {
          // To the whole picture, not to `bounds`: a part redrawn is clipped by SDL as any scaled copy is.
          CutToPicture(source, target, width_, height_);
        }
        SDL_SetTextureColorMod(c.texture, c.colour[0], c.colour[1], c.colour[2]);
        SDL_SetTextureAlphaMod(c.texture, c.colour[3]);
        // A copy within a pixel of its image's size goes unfiltered: nearly 1:1, and far cheaper
        // than the software renderer's linear stretch.
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        const bool nearlyExact = std::abs(target.w - source.w) <= 1 && std::abs(target.h - source.h) <= 1;
        if (nearlyExact && SDL_GetTextureScaleMode(c.texture, &mode) == 0 && mode != SDL_ScaleModeNearest)
          SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
        if (c.flip == 0) {
          SDL_RenderCopy(renderer, c.texture, &source, &target);
        } else {
          SDL_RenderCopyEx(renderer, c.texture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        }
        if (nearlyExact && mode != SDL_ScaleModeNearest) SDL_SetTextureScaleMode(c.texture, mode);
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
        const int* indices = &indices_[static_cast<std::size_t>(c.firstIndex)];
        const float reach = kTriangleReach;
        const bool far = std::any_of(sdl.begin(), sdl.end(), [&](const SDL_Vertex& v) {
          return v.position.x < -reach || v.position.y < -reach || v.position.x > static_cast<float>(width_) + reach ||
                 v.position.y > static_cast<float>(height_) + reach;
        });
        if (far) {
          // Cut to the picture, or the software renderer's sums overflow.
          const SDL_FRect box{-2, -2, static_cast<float>(width_) + 4, static_cast<float>(height_) + 4};
          ClipTriangles(sdl, indices, c.indexCount, box, scratch_->clipped, scratch_->clippedIndices);
          SDL_RenderGeometry(renderer, c.texture, scratch_->clipped.data(), static_cast<int>(scratch_->clipped.size()),
                             scratch_->clippedIndices.data(), static_cast<int>(scratch_->clippedIndices.size()));
        } else {
          SDL_RenderGeometry(renderer, c.texture, sdl.data(), c.vertexCount, indices, c.indexCount);
        }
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
