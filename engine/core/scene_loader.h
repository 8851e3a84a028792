#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace cr {

class Component;
class GameObject;

/// A scene or template file that cannot be loaded; the message names the file, the object and
/// the field.
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads scene and template files (JSON) into detached objects that are not yet live: the runtime
/// adopts them only when the whole file was read, so a bad file loads nothing.
///
/// Format: {"objects": [object...]}, object = {"name", "tag", "layer", "active", "position",
/// "rotation" (z degrees, or [x, y, z] Euler degrees), "scale", "components": [{"type",
/// "enabled", "fields": {name: value}}], "children": [object...]}, or a template instance
/// {"template": name, "name", "position", "rotation", "scale", "active",
///  "overrides": {"Child/Path" or "": {"ComponentType": {field: value}}}}.
/// References are "/"-separated paths of object names from the file's roots, resolved after
/// every object exists; "path#n" takes the n-th component of the field's type on that object.
/// A number outside its field's limits (CR_LIMIT), a position beyond ±1e5 or a scale beyond ±1e3,
/// or a component whose Refusal() names a fault, fails the file.
class SceneLoader {
 public:
  explicit SceneLoader(std::filesystem::path assetsDir);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  /// The objects of scenes/<name>.json, parents before children.
  std::vector<std::unique_ptr<GameObject>> BuildScene(std::string_view name);
  /// The objects of templates/<name>.json; the first is the template's single root.
  std::vector<std::unique_ptr<GameObject>> BuildTemplate(std::string_view name);
  /// From text; `label` stands for the file in messages.
  std::vector<std::unique_ptr<GameObject>> BuildFromText(std::string_view text, std::string_view label);
  bool SceneExists(std::string_view name) const;
  /// Sets the value fields that scenes/<scene>.json gives the first `typeName` component of its root
  /// object `object` on `into` (a component of that type), without building the scene; references
  /// are left as they are. A look at one setting of a scene that is not loaded. False when the file
  /// has no such component; throws SceneLoadError for a file or a value the loader would refuse.
  bool ReadComponentFields(std::string_view scene, std::string_view object, std::string_view typeName,
                           Component& into);
  std::filesystem::path ScenePath(std::string_view name) const;

 private:
  friend class SceneBuilder;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
