#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/types.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/ui_rect.h"

namespace cr {

class GameObject;

/// The user interface of the loaded scenes as it is drawn this frame: every enabled canvas on an
/// active object, lowest sortingOrder first (ties in scene order), each with its active objects
/// parents first and laid out. The renderer draws it front to back; touches search it back to front.
class UiTree {
 public:
  struct Node {
    GameObject* object;
    /// In its canvas's units.
    UiRect rect;
    std::size_t space;
  };

  static UiTree Collect();

  const std::vector<Node>& nodes() const { return nodes_; }
  const CanvasSpace& SpaceOf(const Node& node) const { return spaces_[node.space]; }
  /// The node's rectangle on the screen, pixels with y up.
  UiRect ScreenRect(const Node& node) const { return SpaceOf(node).ToScreen(node.rect); }
  /// The topmost object under `screenPoint` that catches pointers (an enabled Image with
  /// raycastTarget, or an enabled Button); null when there is none.
  GameObject* Raycast(Vec2 screenPoint) const;
  /// The index of the first node of the front layer: the front-most object that catches pointers
  /// over the whole screen (a modal panel's dim) and everything drawn after it; 0 when nothing
  /// covers the screen. Only the front layer can be touched, so only it may be navigated.
  std::size_t frontLayerBegin() const { return frontLayerBegin_; }
  /// Whether `object` is drawn in the front layer.
  bool InFrontLayer(const GameObject* object) const;

 private:
  void Walk(GameObject& object, const UiRect& parent, std::size_t space, bool root);
  void FindFrontLayer();

  std::vector<CanvasSpace> spaces_;
  std::vector<Node> nodes_;
  std::size_t frontLayerBegin_ = 0;
};

}  // namespace cr
