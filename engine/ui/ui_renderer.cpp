/*
 * Draws the UI as an overlay of the render module. Each frame it collects the tree of UI nodes,
 * gathers the tints of buttons, then walks the nodes in order and adds a mesh for each enabled
 * image and label to the draw list. Images and the selection highlight share DrawSprite, while
 * labels take their cached textures from the TextRasterizer. Rectangles stay in canvas units with
 * y up until Mesh turns them into screen pixels and flips y for SDL.
 */
#include "engine/ui/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_module.h"
#include "engine/render/sprite_mesh.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_tree.h"

namespace cr {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// The largest rectangle of aspect `aspect` (width / height) centred in `area`.
UiRect Fit(const UiRect& area, float aspect) {
  const Vec2 size = area.size();
  // Keeps the divisions below away from zero; such an area comes back unchanged.
  if (size.x <= 0 || size.y <= 0 || aspect <= 0) return area;
  // An area of 400 by 100 with aspect 2 is too wide (4 > 2), so it gives 200 by 100.
  const Vec2 fitted = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
  const Vec2 centre = area.center();
  return {centre - fitted * 0.5f, centre + fitted * 0.5f};
}

/// Triangles for one draw call, built in canvas units and put on the screen as they are added.
class Mesh {
 public:
  Mesh(const CanvasSpace& space, float screenHeight, Color color)
      : space_(space), screenHeight_(screenHeight), colour_(color) {}

  /// A rectangle of canvas units showing the texture's part from `uvMin` to `uvMax` (v down). SDL
  /// 2.26's software renderer tears triangles of a thousand pixels and more (a panel on a 21:9
  /// screen): a large rectangle goes on as tiles.
  void AddQuad(const UiRect& area, Vec2 uvMin, Vec2 uvMax) {
    constexpr float kTilePixels = 512;
    const Vec2 pixels = space_.ToScreen(area).size();
    // A width of 1100 pixels gives 3 columns of about 367 each; an empty area still gets one tile.
    const int columns = std::max(1, static_cast<int>(std::ceil(pixels.x / kTilePixels)));
    const int rows = std::max(1, static_cast<int>(std::ceil(pixels.y / kTilePixels)));
    const Vec2 size = area.size();
    for (int row = 0; row < rows; ++row) {
      const float y0 = static_cast<float>(row) / static_cast<float>(rows);
      const float y1 = static_cast<float>(row + 1) / static_cast<float>(rows);
      for (int column = 0; column < columns; ++column) {
        // Neighbouring tiles compute their shared edge from the same fraction, so no gap opens
        // between them.
        const float x0 = static_cast<float>(column) / static_cast<float>(columns);
        const float x1 = static_cast<float>(column + 1) / static_cast<float>(columns);
        const UiRect tile{area.min + size * Vec2(x0, y0), area.min + size * Vec2(x1, y1)};
        // v runs down while y runs up: the tile's bottom takes the larger v.
        const Vec2 tileUvMin(LerpUnclamped(uvMin.x, uvMax.x, x0), LerpUnclamped(uvMax.y, uvMin.y, y1));
        const Vec2 tileUvMax(LerpUnclamped(uvMin.x, uvMax.x, x1), LerpUnclamped(uvMax.y, uvMin.y, y0));
        AddScreenQuad({space_.ToScreen(tile.min), space_.ToScreen({tile.max.x, tile.min.y}), space_.ToScreen(tile.max),
                       space_.ToScreen({tile.min.x, tile.max.y})},
                      tileUvMin, tileUvMax);
      }
    }
  }

  /// Corners in screen pixels (y up), counter-clockwise from the bottom-left.
  void AddScreenQuad(const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax) {
    // Indices count from the vertices already in the mesh, so a second quad uses 4 to 7 and many
    // quads share one draw call.
    const int base = static_cast<int>(mesh_.vertices.size());
    const Vec2 uvs[4] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
    for (int i = 0; i < 4; ++i) {
      const Vec2 corner = corners[static_cast<std::size_t>(i)];
      // SDL's y runs down from the top: on a screen 1080 high, a corner at y 0 goes to 1080.
      mesh_.vertices.push_back({{corner.x, screenHeight_ - corner.y}, uvs[i]});
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  void Draw(DrawList& frame, SDL_Texture* texture) const { frame.Add(texture, colour_, mesh_); }

 private:
  const CanvasSpace& space_;
  float screenHeight_;
  Color colour_;
  SpriteMesh mesh_;
};

}  // namespace

struct UiRenderer::Impl {
  std::unique_ptr<TextRasterizer> text;
  // The renderer that `text` was built for, kept only to compare.
  SDL_Renderer* textRenderer = nullptr;

  void Draw(Display& display, DrawList& frame) {
    if (!Runtime::HasCurrent()) return;
    const RuntimeOptions& options = Runtime::Current().options();
    SDL_Renderer* renderer = display.NativeRenderer();
    // Textures belong to one renderer, so a different one needs a new rasterizer, which starts
    // with no cached labels.
    if (textRenderer != renderer) {
      text = std::make_unique<TextRasterizer>(renderer, options.assetsDir / "fonts");
      textRenderer = renderer;
    }
    const UiTree tree = UiTree::Collect();
    // Gathered before any drawing, so a tint is found wherever its image comes in the tree. If two
    // enabled buttons share an image, the later one wins; a disabled button adds no tint.
    std::unordered_map<const Image*, Color> tints;
    for (const UiTree::Node& node : tree.nodes())
      for (const Button* button : node.object->GetComponents<Button>())
        if (const Image* image = button->enabled() ? button->graphic() : nullptr) tints[image] = button->StateColor();

    const float height = static_cast<float>(display.Size().height);
    const std::filesystem::path artDir = options.assetsDir / "art";
    const EventSystem* events = EventSystem::current();
    // Without a sprite name DrawSprite would paint plain white slices, so an empty one turns the
    // highlight off.
    const Button* highlighted = events && !events->highlightSprite.empty() ? events->HighlightedButton(tree) : nullptr;
    for (const UiTree::Node& node : tree.nodes()) {
      const CanvasSpace& space = tree.SpaceOf(node);
      // Added ahead of the object's own components, so the button's picture follows its highlight
      // in the draw list.
      if (highlighted && node.object == &highlighted->gameObject())
        DrawHighlight(display, frame, *events, node.rect, space, height, artDir);
      // All components of the object are drawn into the one rectangle of its node, in component
      // order.
      for (const auto& component : node.object->components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
          auto tint = tints.find(image);
          DrawImage(display, frame, *image, node.rect, space, height, artDir,
                    tint == tints.end() ? Color{1, 1, 1, 1} : tint->second);
        } else if (const auto* label = dynamic_cast<const Text*>(component.get())) {
          DrawText(frame, *label, node.rect, space, height);
        }
      }
    }
    // The labels drawn above are still alive, so the textures just queued in `frame` survive this.
    text->Prune();
  }

  /// How a picture is drawn: an Image's fields, or the selection's highlight.
  struct Look {
    // A reference: the string must outlive the Look, which is why one is built only for the length
    // of a DrawSprite call.
    const std::string& sprite;
    Color colour;
    /// Slicing: the frame's width in canvas units, and in the sprite's pixels (0: the same number).
    float border;
    float spriteBorder;
    bool fillCenter;
    bool preserveAspect;
  };

  static void DrawImage(Display& display, DrawList& list, const Image& image, const UiRect& rect,
                        const CanvasSpace& space, float height, const std::filesystem::path& artDir,
                        const Color& tint) {
    Color colour = Multiply(image.color, tint);
    colour.a *= image.fadeAlpha();
    // The 0 makes the border serve both measures: a border of 12 cuts 12 sprite pixels and draws
    // them 12 canvas units wide.
    DrawSprite(display, list, {image.sprite, colour, image.border, 0, image.fillCenter, image.preserveAspect}, rect,
               space, height, artDir);
  }

  /// The highlight around the selected button: padded out of it, its sprite cut in quarters for
  /// the corners of a ring or a pill.
  static void DrawHighlight(Display& display, DrawList& list, const EventSystem& events, const UiRect& rect,
                            const CanvasSpace& space, float height, const std::filesystem::path& artDir) {
    const Vec2 size = rect.size();
    // A button of 200 by 60 with a padding of 0.1 is padded by 6 on each side, to 212 by 72.
    const float pad = std::min(size.x, size.y) * events.highlightPadding;
    const UiRect around{rect.min - Vec2(pad), rect.max + Vec2(pad)};
    // Half the shorter side, 36 for a height of 72, lets the corner pieces fill the whole height,
    // so the middle row shrinks to nothing.
    const float border = std::min(around.size().x, around.size().y) * 0.5f;
    constexpr float kQuarters = 1e9f;  // any frame past half the sprite cuts it in quarters
    DrawSprite(display, list, {events.highlightSprite, {1, 1, 1, 1}, border, kQuarters, true, false}, around, space,
               height, artDir);
  }

  static void DrawSprite(Display& display, DrawList& list, const Look& look, const UiRect& rect,
                         const CanvasSpace& space, float height, const std::filesystem::path& artDir) {
    // An invisible picture returns before its texture is looked up.
    if (look.colour.a <= 0) return;
    const TextureCache::Texture* texture = nullptr;
    if (!look.sprite.empty()) {
      // A sliced sprite is measured at its own size; a stretched one is rasterised at the drawn size.
      const Vec2 drawn = space.ToScreen(rect).size();
      if (look.border > 0) {
        texture = display.textures().Get(artDir / look.sprite, 0);
      } else if (look.preserveAspect) {
        texture = display.textures().Get(artDir / look.sprite, static_cast<int>(std::ceil(std::max(drawn.x, drawn.y))));
      } else {
        // At its size on screen, so the copy is 1:1.
        texture = display.textures().GetSized(artDir / look.sprite, static_cast<int>(std::lround(drawn.x)),
                                              static_cast<int>(std::lround(drawn.y)));
      }
      // A named sprite without a texture draws nothing; only an empty name gives a plain coloured
      // rectangle.
      if (!texture) return;
    }
    Mesh mesh(space, height, look.colour);
    float frame = look.border;
    // An unfilled rectangle with neither sprite nor border becomes an outline one screen pixel
    // wide: at 2 pixels per unit the frame is 0.5 units.
    if (!texture && !look.fillCenter && frame <= 0) frame = 1.0f / space.pixelsPerUnit();
    if (frame <= 0) {
      // The aspect comes from the texture, so a plain rectangle always fills `rect`. Sliced
      // pictures do not reach this branch and ignore preserveAspect.
      const bool fit = texture && look.preserveAspect;
      mesh.AddQuad(fit ? Fit(rect, static_cast<float>(texture->width) / static_cast<float>(texture->height)) : rect,
                   {0, 0}, {1, 1});
    } else {
      AddSlices(mesh, rect, frame, look.spriteBorder > 0 ? look.spriteBorder : frame, texture, look.fillCenter);
    }
    mesh.Draw(list, texture ? texture->native : nullptr);
  }

  /// Nine pieces: corners kept, edges stretched one way, the middle both ways (or left out).
  static void AddSlices(Mesh& mesh, const UiRect& rect, float border, float spriteBorder,
                        const TextureCache::Texture* texture, bool fillCenter) {
    const Vec2 size = rect.size();
    // Capped at half the side so that opposite corners meet instead of crossing: a border of 16 in
    // a rectangle 20 wide becomes 10.
    const Vec2 edge(std::min(border, size.x * 0.5f), std::min(border, size.y * 0.5f));
    // A border of 8 pixels in a texture 64 wide is u 0.125. The cap of 0.5 is what turns the
    // highlight's huge border into quarters.
    const Vec2 uvEdge = texture ? Vec2(std::min(spriteBorder / static_cast<float>(texture->width), 0.5f),
                                       std::min(spriteBorder / static_cast<float>(texture->height), 0.5f))
                                : Vec2(0, 0);
    const float xs[4] = {rect.min.x, rect.min.x + edge.x, rect.max.x - edge.x, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + edge.y, rect.max.y - edge.y, rect.max.y};
    const float us[4] = {0, uvEdge.x, 1 - uvEdge.x, 1};
    const float vs[4] = {1, 1 - uvEdge.y, uvEdge.y, 0};  // image rows run top down
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        // `vs` falls as `j` rises, so the smaller v is at j + 1: with a v edge of 0.25, the bottom
        // row shows v 0.75 to 1.
        mesh.AddQuad({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
      }
  }

  void DrawText(DrawList& frame, const Text& label, const UiRect& rect, const CanvasSpace& space, float height) {
    if (label.color.a <= 0) return;
    const float perUnit = space.pixelsPerUnit();
    const TextRasterizer::Texture* texture = text->Get(label, LabelBox::Of(label, rect, space));
    if (!texture) return;
    // The texture is in screen pixels and the rectangle in canvas units: 300 pixels at 2 per unit
    // take 150 units.
    const Vec2 block = Vec2(texture->width, texture->height) / perUnit;
    // Relies on TextAnchor listing three columns for each row, top row first: LowerCenter is 7, so
    // column 1 and row 2.
    const int column = static_cast<int>(label.alignment) % 3;
    const int row = static_cast<int>(label.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - block.x * 0.5f : rect.max.x - block.x;
    // With y up, the upper row hangs the block from max.y, and text too tall for the rectangle
    // runs out below.
    const float y = row == 0 ? rect.max.y - block.y : row == 1 ? rect.center().y - block.y * 0.5f : rect.min.y;
    Mesh mesh(space, height, label.color);
    if (space.overlay()) {
      // Whole pixels keep glyphs sharp.
      const Vec2 at = glm::round(space.ToScreen({x, y}));
      // The size comes straight from the texture, not back through canvas units, so each texel
      // covers exactly one pixel.
      const Vec2 size(texture->width, texture->height);
      mesh.AddScreenQuad({at, at + Vec2(size.x, 0), at + size, at + Vec2(0, size.y)}, {0, 0}, {1, 1});
    } else {
      // On other canvases the corners go through the canvas's own mapping to the screen, without
      // rounding.
      mesh.AddQuad({{x, y}, {x + block.x, y + block.y}}, {0, 0}, {1, 1});
    }
    mesh.Draw(frame, texture->native);
  }
};

UiRenderer::UiRenderer(RenderModule& module) : impl_(std::make_shared<Impl>()) {
  // The callback holds only a weak pointer, so it does nothing once the UiRenderer is gone, even
  // if the module still calls it. While Draw runs, the locked pointer keeps the Impl alive.
  module.AddOverlay([life = std::weak_ptr<Impl>(impl_)](Display& display, DrawList& frame) {
    if (auto impl = life.lock()) impl->Draw(display, frame);
  });
}

UiRenderer::~UiRenderer() = default;

}  // namespace cr
