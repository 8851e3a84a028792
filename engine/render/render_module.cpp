#include "engine/render/render_module.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <tuple>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sky_gradient.h"
#include "engine/render/sky_picture.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/terrain_tiles.h"
#include "engine/render/texture_cache.h"

namespace cr {
namespace {

// SDL 2.26's software renderer reads past big textures drawn partly off screen; particles stay small.
constexpr int kMaxParticlePixels = 128;

/// A sprite, a stretch of terrain or a particle emitter, in the order the sprite pass draws them.
using Drawable = std::variant<SpriteRenderer*, TerrainRenderer*, ParticleEmitter*>;

/// What a frame draws, found in one walk through the loaded scenes' active objects.
struct SceneDrawing {
  /// The first enabled sky.
  const SkyGradient* sky = nullptr;
  std::vector<ParallaxLayer*> layers;
  /// Enabled renderers, back to front. At equal layer and order terrain goes under sprites and
  /// particles over them; sprites then go oldest first, terrains and emitters in the order their
  /// objects are visited.
  std::vector<Drawable> drawables;
};

SceneDrawing CollectDrawing() {
  struct Entry {
    std::tuple<int, int, int, std::uint64_t> key;
    Drawable drawable;
  };
  SceneDrawing drawing;
  std::vector<Entry> entries;
  Runtime::Current().VisitObjects([&](GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      Component* c = component.get();
      if (auto* terrain = dynamic_cast<TerrainRenderer*>(c)) {
        entries.push_back({{SortingLayers::Order(terrain->sortingLayer), terrain->sortingOrder, 0, 0}, terrain});
      } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
        entries.push_back(
            {{SortingLayers::Order(sprite->sortingLayer), sprite->sortingOrder, 1, sprite->creationIndex()}, sprite});
      } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(c)) {
        entries.push_back({{SortingLayers::Order(emitter->sortingLayer), emitter->sortingOrder, 2, 0}, emitter});
      } else if (auto* layer = dynamic_cast<ParallaxLayer*>(c)) {
        drawing.layers.push_back(layer);
      } else if (auto* sky = dynamic_cast<SkyGradient*>(c); sky && !drawing.sky) {
        drawing.sky = sky;
      }
    }
    return false;
  });
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  drawing.drawables.reserve(entries.size());
  for (const Entry& entry : entries) drawing.drawables.push_back(entry.drawable);
  return drawing;
}

}  // namespace

RenderModule::RenderModule(Display& display) : display_(display) {}
RenderModule::~RenderModule() = default;

void RenderModule::AddOverlay(std::function<void(Display&, DrawList&)> draw) { overlays_.push_back(std::move(draw)); }

void RenderModule::Render() {
  artDir_ = Runtime::Current().options().assetsDir / "art";
  Camera* camera = Camera::Current();
  const PixelSize size = display_.Size();
  ++frameNumber_;
  display_.textures().BeginFrame();
  frame_.Begin(camera ? camera->backgroundColor : Color{0, 0, 0, 1}, size.width, size.height);
  const SceneDrawing drawing = CollectDrawing();
  if (drawing.sky) {
    if (!sky_) sky_ = std::make_unique<SkyPicture>(display_.NativeRenderer(), display_.pixelFormat());
    sky_->Draw(*drawing.sky, size.width, size.height, frame_);
  }
  if (camera)
    for (ParallaxLayer* layer : drawing.layers) layer->Follow(*camera);

  // Whatever is not drawn this frame ends up out of view.
  for (const auto& seen : visible_)
    if (SpriteRenderer* sprite = seen.Get()) sprite->visible_ = false;
  std::vector<ObjectRef<SpriteRenderer>> nowVisible;
  if (camera)
    for (const Drawable& drawable : drawing.drawables) {
      SpriteRenderer* const* sprite = std::get_if<SpriteRenderer*>(&drawable);
      if (TerrainRenderer* const* terrain = std::get_if<TerrainRenderer*>(&drawable)) {
        Draw(**terrain, *camera);
      } else if (ParticleEmitter* const* emitter = std::get_if<ParticleEmitter*>(&drawable)) {
        Draw(**emitter, *camera);
      } else if (Draw(**sprite, *camera)) {
        (*sprite)->visible_ = true;
        nowVisible.emplace_back(*sprite);
      }
    }

  std::erase_if(terrainTiles_, [&](const auto& entry) { return entry.second->lastDrawn() != frameNumber_; });
  for (const auto& overlay : overlays_) overlay(display_, frame_);
  // The logic goes on at its own pace; a picture equal to the one shown is not drawn again.
  // Where the renderer keeps its picture between frames, only what changed is drawn again.
  const bool lost = display_.TakeLostPicture();
  std::optional<std::vector<PixelRect>> changes;
  if (!lost && display_.keepsPicture()) changes = frame_.ChangesFrom(shown_);
  bool drawn = false;
  if (changes) {
    if (!changes->empty()) frame_.Submit(display_.NativeRenderer(), *changes);
    drawn = !changes->empty();
  } else if (lost || !frame_.SameAs(shown_)) {
    frame_.Submit(display_.NativeRenderer());
    drawn = true;
  }
  if (drawn) {
    display_.Present();
    std::swap(frame_, shown_);
    ++presentedFrames_;
  }

  for (const auto& seen : visible_) {
    SpriteRenderer* sprite = seen.Get();
    if (sprite && !sprite->visible_)
      sprite->gameObject().ForEachActiveComponent("OnBecameInvisible", [](Component& c) { c.OnBecameInvisible(); });
  }
  visible_ = std::move(nowVisible);
}

bool RenderModule::Draw(SpriteRenderer& sprite, const Camera& camera) {
  const float width = static_cast<float>(camera.pixelWidth());
  const float height = static_cast<float>(camera.pixelHeight());
  Vec3 corners[4];
  const float s[4] = {0, 1, 1, 0};
  const float t[4] = {0, 0, 1, 1};
  bool inDepth = false;
  bool allBeyondNear = true;
  Vec2 low{INFINITY, INFINITY};
  Vec2 high{-INFINITY, -INFINITY};
  for (int i = 0; i < 4; ++i) {
    corners[i] = camera.WorldToScreenPoint(sprite.RectanglePoint(s[i], t[i]));
    const float depth = corners[i].z;
    inDepth = inDepth || (depth >= camera.nearClipPlane && depth <= camera.farClipPlane);
    allBeyondNear = allBeyondNear && depth >= camera.nearClipPlane;
    low = glm::min(low, Vec2(corners[i]));
    high = glm::max(high, Vec2(corners[i]));
  }
  const bool inView = inDepth && high.x > 0 && low.x < width && high.y > 0 && low.y < height;
  if (!inView) return false;
  // A perspective sprite crossing the near plane has no flat projection; it is seen but skipped.
  if (!camera.orthographic && !allBeyondNear) return true;

  const float longestSide =
      std::max(glm::length(Vec2(corners[1] - corners[0])), glm::length(Vec2(corners[3] - corners[0])));
  const TextureCache::Texture* texture = nullptr;
  mesh_.Clear();
  if (!sprite.sprite.empty()) {
    // An upright sprite is copied: rasterised at its size on screen, the copy is 1:1.
    const bool upright = corners[0].x == corners[3].x && corners[0].y == corners[1].y;
    const auto pixels = [](float length) { return static_cast<int>(std::lround(std::abs(length))); };
    texture = upright ? display_.textures().GetSized(artDir_ / sprite.sprite, pixels(corners[1].x - corners[0].x),
                                                     pixels(corners[3].y - corners[0].y))
                      : display_.textures().Get(artDir_ / sprite.sprite, static_cast<int>(std::ceil(longestSide)));
    if (!texture) return true;
    mesh_.AddRectangle(sprite, camera);
  } else if (sprite.shape == SpriteShape::Circle) {
    // About one rim vertex every four pixels keeps big circles round and small ones cheap.
    mesh_.AddEllipse(sprite, camera, Clamp(static_cast<int>(longestSide * 0.25f), 16, 128));
  } else {
    mesh_.AddRectangle(sprite, camera);
  }

  frame_.Add(texture ? texture->native : nullptr, sprite.color, mesh_);
  return true;
}

void RenderModule::Draw(const TerrainRenderer& terrain, const Camera& camera) {
  std::unique_ptr<TerrainTiles>& tiles = terrainTiles_[&terrain];
  if (!tiles)
    tiles = std::make_unique<TerrainTiles>(display_.NativeRenderer(), display_.pixelFormat(), display_.textures());
  if (tiles->Draw(terrain, camera, artDir_, frameNumber_, frame_)) return;
  const TextureCache::Texture* texture = nullptr;
  if (!terrain.texture.empty() && terrain.textureScale > 0 && !terrain.points.empty()) {
    // Rasterise the image at the size one tile is seen, measured where the surface starts.
    const Vec3 start = terrain.transform().TransformPoint({terrain.points.front(), 0.0f});
    const Vec3 across = start + Vec3{terrain.textureScale, 0.0f, 0.0f};
    const float tilePixels = glm::length(Vec2(camera.WorldToScreenPoint(across) - camera.WorldToScreenPoint(start)));
    texture = display_.textures().Get(artDir_ / terrain.texture, static_cast<int>(std::ceil(tilePixels)));
  }
  mesh_.Clear();
  terrain.AddFill(mesh_, camera, texture != nullptr);
  frame_.Add(texture ? texture->native : nullptr, terrain.fillColor, mesh_);
  mesh_.Clear();
  terrain.AddOutline(mesh_, camera);
  frame_.Add(nullptr, terrain.outlineColor, mesh_);
}

void RenderModule::Draw(const ParticleEmitter& emitter, const Camera& camera) {
  if (emitter.particles().empty()) return;
  const TextureCache::Texture* texture = nullptr;
  if (!emitter.sprite.empty()) {
    // One raster for the emitter, at the size its biggest particle is seen near the object.
    const Vec3 at = emitter.transform().position();
    const Vec3 across = at + Vec3{std::max(emitter.startSize, emitter.endSize), 0.0f, 0.0f};
    const float pixels = glm::length(Vec2(camera.WorldToScreenPoint(across) - camera.WorldToScreenPoint(at)));
    texture = display_.textures().Get(artDir_ / emitter.sprite,
                                      Clamp(static_cast<int>(std::ceil(pixels)), 1, kMaxParticlePixels));
    if (!texture || texture->width <= 0) return;
  }
  const float aspect = texture ? static_cast<float>(texture->height) / static_cast<float>(texture->width) : 1.0f;
  // Each particle has its own tint, and Submit tints a whole mesh.
  for (const ParticleEmitter::Particle& particle : emitter.particles()) {
    mesh_.Clear();
    emitter.AddParticle(mesh_, camera, particle, aspect);
    frame_.Add(texture ? texture->native : nullptr, emitter.ColorOf(particle), mesh_);
  }
}

}  // namespace cr
