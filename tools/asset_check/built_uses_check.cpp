/*
 * Tries the clips and calls gathered from a file's JSON on the objects the loader built from it.
 * Each use names its object by a path of names, resolved from the roots, and a use whose object is
 * not found is skipped without a fault. Clips are parsed again and compared by the clip player,
 * while calls are looked up through the type information of the object's components.
 */
#include "tools/asset_check/built_uses_check.h"

#include <algorithm>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/asset_path.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "tools/asset_check/json_files.h"

namespace cr {
namespace {

/// The object at a path of names from the roots, as references in scene files find it.
GameObject* Find(const std::vector<GameObject*>& roots, std::string_view path) {
  // Without a slash this is npos, and substr then takes the whole path as the root's name.
  const std::size_t slash = path.find('/');
  for (GameObject* root : roots) {
    if (root->name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return root;
    // For "Door/Hinge/Pin" the root "Door" matches and "Hinge/Pin" is looked up below it. If that
    // fails the loop goes on, because a later root may bear the same name.
    if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

/// Why calling `method` on `target` reaches no method, or nothing.
std::string CallFault(const GameObject& target, const std::string& component, const std::string& method) {
  // A named component only has to be present: CheckSceneFile records such a call only after
  // finding the method on that type.
  if (!component.empty())
    return target.GetComponent(component) ? std::string() : "'" + target.name + "' has no " + component;
  for (const auto& c : target.components())
    if (c->Type() && c->Type()->FindMethod(method)) return {};
  return "no component of '" + target.name + "' has a method '" + method + "'";
}

}  // namespace

void CheckBuiltUses(const std::filesystem::path& assets, const std::string& file, const AssetUses& uses,
                    const std::vector<GameObject*>& roots, std::vector<AssetFault>& faults) {
  for (const AssetUses::Clip& use : uses.clips) {
    GameObject* object = Find(roots, use.object);
    if (!object) continue;
    std::shared_ptr<AnimationClip> clip;
    try {
      clip = AnimationClip::Parse(ReadText(AssetFile(assets, AssetKind::Clip, use.clip)), use.clip);
    } catch (const AnimationClipError&) {
      continue;  // the clip file's own check says why
    }
    for (const std::string& mismatch : ClipPlayer::Mismatches(*clip, *object))
      faults.push_back({file, use.pointer, "clip '" + use.clip + "' on '" + use.object + "': " + mismatch});
  }
  for (const AssetUses::Call& call : uses.calls) {
    const GameObject* target = Find(roots, call.target);
    if (!target) continue;  // the loader refuses a dangling target
    const std::string fault = CallFault(*target, call.component, call.method);
    if (!fault.empty()) faults.push_back({file, call.pointer + "/method", fault});
  }
}

}  // namespace cr
