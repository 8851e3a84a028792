/*
 * Flattens the canvases into one list of laid-out nodes in drawing order and answers pointer
 * queries from it. Collect sorts the canvases, walks each object tree parents first, and calls
 * FindFrontLayer last because that needs the finished list. Later nodes are drawn over earlier
 * ones, so the searches that want the front-most object run from the end.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"

namespace cr {
namespace {

bool CatchesPointers(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
    if (dynamic_cast<const Button*>(c.get())) return true;
  }
  return false;
}

}  // namespace

UiTree UiTree::Collect() {
  std::vector<Canvas*> canvases = Runtime::Current().FindObjectsOfType<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->enabled(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  UiTree tree;
  tree.spaces_.reserve(canvases.size());
  for (Canvas* canvas : canvases) {
    CanvasSpace space(*canvas);
    if (!space.visible()) continue;
    // Nodes keep an index into spaces_, not a pointer, so it stays right when the vector or the
    // whole tree moves.
    tree.spaces_.push_back(space);
    tree.Walk(canvas->gameObject(), space.rootRect(), tree.spaces_.size() - 1, true);
  }
  tree.FindFrontLayer();
  return tree;
}

void UiTree::FindFrontLayer() {
  // Half a pixel of slack: a dim laid out in canvas units may miss the edge by a rounding.
  constexpr float kSlack = 0.5f;
  const UiRect screen{{kSlack, kSlack},
                      {static_cast<float>(Screen::width()) - kSlack, static_cast<float>(Screen::height()) - kSlack}};
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    const UiRect rect = ScreenRect(nodes_[i]);
    // Holding both opposite corners means holding the whole rectangle. On a 1920x1080 screen the
    // corners tested are (0.5, 0.5) and (1919.5, 1079.5).
    if (CatchesPointers(*nodes_[i].object) && rect.Contains(screen.min) && rect.Contains(screen.max)) {
      frontLayerBegin_ = i;
      return;
    }
  }
}

bool UiTree::InFrontLayer(const GameObject* object) const {
  // With frontLayerBegin_ at 0 the whole list is searched; an object that was not collected gives
  // false.
  for (std::size_t i = frontLayerBegin_; i < nodes_.size(); ++i)
    if (nodes_[i].object == object) return true;
  return false;
}

void UiTree::Walk(GameObject& object, const UiRect& parent, std::size_t space, bool root) {
  if (!object.activeInHierarchy()) return;
  // Collect walks a nested canvas as a root, so descending here would list its objects twice.
  if (!root && object.GetComponent<Canvas>()) return;  // a canvas of its own
  const UiRect rect = root ? parent : RectLayout::ObjectRect(object, parent);
  nodes_.push_back({&object, rect, space});
  for (Transform* child : object.transform().children()) Walk(child->gameObject(), rect, space, false);
}

GameObject* UiTree::Raycast(Vec2 screenPoint) const {
  for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node)
    if (CatchesPointers(*node->object) && ScreenRect(*node).Contains(screenPoint)) return node->object;
  return nullptr;
}

}  // namespace cr
