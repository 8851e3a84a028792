/*
 * Runs the asset checks over one folder and gathers their faults in a single list that each check
 * appends to. A scene or template goes through two stages: its JSON is walked first, then the
 * loader builds it and the clips and calls the walk collected are tried on the built objects. Clip
 * files are checked from their text alone. One runtime serves the scenes and templates in turn.
 */
#include "tools/asset_check/asset_check.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "tools/asset_check/built_uses_check.h"
#include "tools/asset_check/clip_file_check.h"
#include "tools/asset_check/json_files.h"
#include "tools/asset_check/scene_file_check.h"

namespace cr {
namespace {

/// "scenes/5.json" → "5": the name the loader takes.
std::string NameIn(const std::string& file, const std::string& folder) {
  // Needs a path that starts with the folder and ends in ".json", as JsonFilesUnder returns. For
  // "scenes/5.json" it skips 7 characters and keeps 13 - 6 - 1 - 5 = 1.
  return file.substr(folder.size() + 1, file.size() - folder.size() - 1 - std::string(".json").size());
}

void CheckSceneOrTemplate(Runtime& runtime, const std::filesystem::path& assets, const std::string& folder,
                          const std::string& file, std::vector<AssetFault>& faults) {
  // The list already holds faults of earlier files, so only growth past this count tells that this
  // walk found something.
  const std::size_t before = faults.size();
  const AssetUses uses = CheckSceneFile(assets, file, faults);
  std::vector<std::unique_ptr<GameObject>> built;
  try {
    built = folder == "scenes" ? runtime.loader().BuildScene(NameIn(file, folder))
                               : runtime.loader().BuildTemplate(NameIn(file, folder));
  } catch (const SceneLoadError& error) {
    // What the walk found is named more exactly; the loader's own checks (references, layers,
    // values) speak when the walk found nothing.
    if (faults.size() == before) faults.push_back({file, "", error.what()});
    return;
  }
  // These are borrowed pointers: `built` owns the objects and has to stay alive until the check
  // below is done.
  std::vector<GameObject*> roots;
  for (const auto& object : built)
    if (!object->transform().parent()) roots.push_back(object.get());
  CheckBuiltUses(assets, file, uses, roots, faults);
}

}  // namespace

std::string Describe(const AssetFault& fault) {
  return fault.file + ": " + (fault.pointer.empty() ? "" : fault.pointer + ": ") + fault.what;
}

std::vector<AssetFault> CheckAssets(const std::filesystem::path& assets) {
  Runtime runtime(RuntimeOptions{.assetsDir = assets});
  std::vector<AssetFault> faults;
  for (const std::string folder : {"scenes", "templates"})
    for (const std::string& file : JsonFilesUnder(assets, folder))
      CheckSceneOrTemplate(runtime, assets, folder, file, faults);
  for (const std::string& file : JsonFilesUnder(assets, "anim")) CheckClipFile(assets, file, faults);
  return faults;
}

}  // namespace cr
