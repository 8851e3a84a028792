#pragma once
#include <memory>

namespace cr {

class Display;
class RenderModule;

/// Draws the user interface over the scene, as an overlay pass of the render module: every
/// active canvas in sortingOrder (lowest first), each object's Images and Texts parents first
/// (see UiTree). Images are tinted by the buttons that target them and by their fade.
class UiRenderer {
 public:
  /// Adds the pass to `module`; the pass does nothing once this renderer is gone.
  explicit UiRenderer(RenderModule& module);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace cr
