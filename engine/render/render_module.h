#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime_module.h"
#include "engine/render/sprite_mesh.h"

struct SDL_Texture;

namespace cr {

class Camera;
class Display;
class ParticleEmitter;
class SpriteRenderer;
class TerrainRenderer;

/// Draws each frame through the main camera: clears to its background colour, draws every
/// enabled SpriteRenderer, TerrainRenderer and ParticleEmitter of the loaded scenes in sorting
/// order, then the overlays, and presents.
/// A sprite that was in view and no longer is gets OnBecameInvisible on its object's components.
/// Sprite, terrain and particle images are read under the current runtime's <assets>/art folder.
class RenderModule : public RuntimeModule {
 public:
  explicit RenderModule(Display& display);
  ~RenderModule() override;
  RenderModule(const RenderModule&) = delete;
  RenderModule& operator=(const RenderModule&) = delete;

  void Render() override;
  /// Adds a pass drawn over the sprites before the frame is presented (user interface, guides);
  /// passes draw in the order they were added.
  void AddOverlay(std::function<void(Display&)> draw);

 private:
  struct Batch;
  /// Draws `sprite` when it is in view; returns whether it is.
  bool Draw(SpriteRenderer& sprite, const Camera& camera);
  /// Draws the terrain's fill, then its outline.
  void Draw(const TerrainRenderer& terrain, const Camera& camera);
  /// Draws the emitter's live particles, oldest first.
  void Draw(const ParticleEmitter& emitter, const Camera& camera);
  /// Sends mesh_ to the renderer, tinted, with `texture` or untextured when it is null.
  void Submit(SDL_Texture* texture, const Color& tint);

  Display& display_;
  std::unique_ptr<Batch> batch_;
  SpriteMesh mesh_;
  std::filesystem::path artDir_;
  std::vector<ObjectRef<SpriteRenderer>> visible_;
  std::vector<std::function<void(Display&)>> overlays_;
};

}  // namespace cr
