#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime_module.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_mesh.h"

namespace cr {

class Camera;
class Display;
class ParticleEmitter;
class SkyPicture;
class SpriteRenderer;
class TerrainRenderer;
class TerrainTiles;

/// Draws each frame through the main camera: clears to its background colour, draws every
/// enabled SpriteRenderer, TerrainRenderer and ParticleEmitter of the loaded scenes in sorting
/// order, then the overlays, and presents. A frame that would draw exactly what is on screen is
/// neither drawn nor presented (unless the window lost its picture).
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
  /// passes draw in the order they were added, into the frame's list.
  void AddOverlay(std::function<void(Display&, DrawList&)> draw);
  /// Frames drawn and presented so far (the rest were unchanged).
  long long presentedFrames() const { return presentedFrames_; }

 private:
  /// Draws `sprite` when it is in view; returns whether it is.
  bool Draw(SpriteRenderer& sprite, const Camera& camera);
  /// Draws the terrain's fill, then its outline: from its tiles where they fit the camera.
  void Draw(const TerrainRenderer& terrain, const Camera& camera);
  /// Draws the emitter's live particles, oldest first.
  void Draw(const ParticleEmitter& emitter, const Camera& camera);
  Display& display_;
  DrawList frame_;
  DrawList shown_;
  long long presentedFrames_ = 0;
  long long frameNumber_ = 0;
  std::unordered_map<const TerrainRenderer*, std::unique_ptr<TerrainTiles>> terrainTiles_;
  std::unique_ptr<SkyPicture> sky_;
  SpriteMesh mesh_;
  std::filesystem::path artDir_;
  std::vector<ObjectRef<SpriteRenderer>> visible_;
  std::vector<std::function<void(Display&, DrawList&)>> overlays_;
};

}  // namespace cr
