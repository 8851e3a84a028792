#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/sprite_mesh.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace cr {

/// A rectangle of whole pixels: x, y from the top-left, width, height.
using PixelRect = std::array<int, 4>;

/// One frame's drawing, collected before any of it reaches the renderer: a frame equal to the one
/// on screen can then be skipped, or only the parts that changed drawn again, and quads that are
/// upright rectangles go as copies, which the software renderer does about ten times faster than
/// textured triangles. Copies and fills land on whole pixels: their edges are rounded, so that
/// rectangles sharing an edge meet without a gap or an overlap, and frames are compared by the
/// pixels they cover rather than by sub-pixel positions that draw the same.
class DrawList {
 public:
  DrawList();
  ~DrawList();
  DrawList(DrawList&&) noexcept;
  DrawList& operator=(DrawList&&) noexcept;

  /// Gives `texture` the identity frames are compared by; call it whenever a texture is made or
  /// its pixels change. Frames drawing an unstamped texture never count as unchanged.
  static void Stamp(SDL_Texture* texture);

  /// Starts a frame of `width` × `height` pixels cleared to `background`.
  void Begin(const Color& background, int width, int height);
  /// Adds `mesh`, tinted, textured with `texture` or in the tint alone when it is null.
  void Add(SDL_Texture* texture, const Color& tint, const SpriteMesh& mesh);
  /// Adds the pixels `source` (x, y, width, height) of `texture` blended, untinted, onto the
  /// rectangle `target` (x, y from the top-left, width, height).
  void AddCopy(SDL_Texture* texture, const std::array<int, 4>& source, const std::array<float, 4>& target);
  /// Adds a filled rectangle, x and y from the top-left corner in pixels.
  void AddRectangle(const std::array<float, 4>& target, const Color& color);
  /// True when this frame draws exactly what `other` drew.
  bool SameAs(const DrawList& other) const;
  /// Where this frame's pixels may differ from those `shown` drew: a few rectangles, or nullopt
  /// when the whole picture must be drawn again (a change of size, background, order or triangles).
  std::optional<std::vector<PixelRect>> ChangesFrom(const DrawList& shown) const;
  /// Clears the renderer (unless the first copy hides all of it) and sends it every command, in order.
  void Submit(SDL_Renderer* renderer);
  /// Draws the frame again inside `areas` only, over what the renderer holds (the frame before).
  void Submit(SDL_Renderer* renderer, const std::vector<PixelRect>& areas);
  /// How many copies and triangle batches the frame holds.
  int copies() const;
  int batches() const;

 private:
  enum class Kind : std::uint8_t { Triangles, Copy, Fill };
  struct Command {
    Kind kind = Kind::Fill;
    std::uint8_t flip = 0;
    std::array<std::uint8_t, 4> colour{};
    SDL_Texture* texture = nullptr;
    std::uintptr_t stamp = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    std::array<int, 4> source{};
    std::array<float, 4> target{};
    bool operator==(const Command&) const = default;
  };
  /// The quad of `mesh` starting at vertex `base` as a copy (or a fill, untextured) when it is an
  /// upright rectangle showing an upright part of the texture.
  static std::optional<Command> Upright(const Command& tinted, const SpriteMesh& mesh, int base);
  void Push(Command command);
  /// True when the first command is an opaque copy over the whole picture: nothing needs clearing.
  bool StartsHidingPicture() const;
  /// Sends the commands, leaving out copies and fills wholly outside `bounds`.
  void Send(SDL_Renderer* renderer, const PixelRect& bounds);

  std::array<std::uint8_t, 4> background_{};
  int width_ = 0, height_ = 0;
  bool comparable_ = false;
  std::vector<Command> commands_;
  std::vector<SpriteMesh::Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> pending_;  // one mesh's rectangles, kept only when all of its quads are
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;  // SDL's vertices, rebuilt at each Submit
};

}  // namespace cr
