/*
 * Walks the JSON of one scene or template before anything is built, and reports names that lead
 * nowhere. Objects recurse into their children, while template instances go through their
 * overrides; both hand their fields to one routine that follows lists and records down to asset
 * names and bound calls. What depends on the built objects is not judged here but collected and
 * returned. The walk carries a JSON pointer for the fault reports and a path of object names for
 * the later lookup. A part with an unexpected JSON shape is mostly passed over, as the loader has
 * its own checks.
 */
#include "tools/asset_check/scene_file_check.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/asset_path.h"
#include "engine/core/type_registry.h"
#include "tools/asset_check/json_files.h"

namespace cr {
namespace {

using Json = nlohmann::json;

const char* KindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Art:
      return "art";
    case AssetKind::Sound:
      return "sound";
    case AssetKind::Clip:
      return "clip";
    case AssetKind::Font:
      return "font";
    case AssetKind::Template:
      return "template";
    case AssetKind::File:
      return "file";
    case AssetKind::None:
      break;
  }
  return "name";
}

/// One file's walk: where it is, what it found wrong, and what to check once it is built.
class SceneFileWalk {
 public:
  SceneFileWalk(const std::filesystem::path& assets, std::string file, std::vector<AssetFault>& faults)
      : assets_(assets), file_(std::move(file)), faults_(faults) {}

  AssetUses Walk(const Json& document) {
    // A missing or mistyped object list ends the walk with one fault, since nothing below it could
    // be located.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
      Fault("", "expected {\"objects\": [...]}");
      return {};
    }
    const Json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) Object(objects[i], "/objects/" + std::to_string(i), "");
    // Moves the collected uses out, so one walk serves one document.
    return std::move(uses_);
  }

 private:
  void Fault(const std::string& pointer, std::string what) { faults_.push_back({file_, pointer, std::move(what)}); }

  static std::string Joined(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }

  // Two paths grow together here. For a child "Hinge" of a root "Door" they may be
  // "/objects/2/children/0", the place in the JSON, and "Door/Hinge", the name path in the built
  // scene. An entry with a template is handed over whole, so its own components and children are
  // not walked.
  void Object(const Json& entry, const std::string& pointer, const std::string& parentPath) {
    if (!entry.is_object()) return;
    if (entry.contains("template")) return Instance(entry, pointer, parentPath);
    // The default has to match the name the loader gives an unnamed object: CheckBuiltUses
    // silently skips a use whose path it cannot find.
    const std::string path = Joined(parentPath, entry.value("name", std::string("GameObject")));
    if (entry.contains("components") && entry["components"].is_array()) {
      const Json& components = entry["components"];
      for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string at = pointer + "/components/" + std::to_string(i);
        const TypeInfo* type = Type(components[i].value("type", std::string()), at + "/type");
        if (type && components[i].contains("fields")) Fields(*type, components[i]["fields"], at + "/fields", path);
      }
    }
    if (entry.contains("children") && entry["children"].is_array()) {
      const Json& children = entry["children"];
      for (std::size_t i = 0; i < children.size(); ++i)
        Object(children[i], pointer + "/children/" + std::to_string(i), path);
    }
  }

  // Checks the template's name and the overrides, but does not walk the template's objects;
  // CheckAssets checks template files on their own.
  void Instance(const Json& entry, const std::string& pointer, const std::string& parentPath) {
    if (!entry["template"].is_string()) return;
    const std::string name = entry["template"].get<std::string>();
    const Json* document = Named(AssetKind::Template, name, pointer + "/template") ? Template(name) : nullptr;
    // The instance's own name wins, then the name of the template's first object, then this
    // default. The result starts the path under which clips in the overrides are recorded.
    std::string rootName = "GameObject";
    if (document && document->contains("objects") && !(*document)["objects"].empty())
      rootName = (*document)["objects"][0].value("name", rootName);
    const std::string path = Joined(parentPath, entry.value("name", rootName));
    if (!entry.contains("overrides") || !entry["overrides"].is_object()) return;
    for (const auto& [childPath, byType] : entry["overrides"].items()) {
      if (!byType.is_object()) continue;
      // The child path is a single key in the JSON, so its slashes are escaped: "Hinge/Pin"
      // becomes the one token "Hinge~1Pin".
      const std::string at = pointer + "/overrides/" + PointerToken(childPath);
      for (const auto& [typeName, fields] : byType.items()) {
        const std::string typeAt = at + "/" + PointerToken(typeName);
        // An empty child path stands for the instance's root object.
        if (const TypeInfo* type = Type(typeName, typeAt))
          Fields(*type, fields, typeAt, childPath.empty() ? path : Joined(path, childPath));
      }
    }
  }

  // Adds the fault itself, so a caller that gets null only has to skip what depends on the type.
  const TypeInfo* Type(const std::string& name, const std::string& pointer) {
    const TypeInfo* type = TypeRegistry::Current().Find(name);
    if (!type) Fault(pointer, "no component type '" + name + "'");
    return type;
  }

  void Fields(const TypeInfo& type, const Json& fields, const std::string& pointer, const std::string& object) {
    if (!fields.is_object()) return;
    for (const auto& [name, value] : fields.items()) {
      const std::string at = pointer + "/" + PointerToken(name);
      const FieldInfo* field = type.FindField(name);
      if (!field) {
        Fault(at, type.Name() + " has no field '" + name + "'");
        // An unknown field does not end the loop, so one run reports the others too.
        continue;
      }
      Value(*field, *field->type, value, at, object);
    }
  }

  // The field and the type are passed apart because a list recurses with its element type but the
  // same field. The asset kind declared on a list of clip names thus applies to each element, and
  // element 2 is reported at the list's pointer plus "/2".
  void Value(const FieldInfo& field, const FieldType& type, const Json& value, const std::string& pointer,
             const std::string& object) {
    switch (type.kind) {
      case FieldKind::String:
        // An empty name is passed over without a fault, like a field that names no asset.
        if (field.asset == AssetKind::None || !value.is_string() || value.get<std::string>().empty()) return;
        // Only a clip whose file exists is recorded, which lets the later check go straight to
        // reading it.
        if (Named(field.asset, value.get<std::string>(), pointer) && field.asset == AssetKind::Clip)
          uses_.clips.push_back({pointer, object, value.get<std::string>()});
        return;
      case FieldKind::List:
        if (!value.is_array()) return;
        for (std::size_t i = 0; i < value.size(); ++i)
          Value(field, *type.element, value[i], pointer + "/" + std::to_string(i), object);
        return;
      case FieldKind::Struct:
        return Record(type, value, pointer, object);
      case FieldKind::Binding:
        return Call(value, pointer);
      default:
        return;
    }
  }

  // Calls back into Value for each member, so records inside lists and lists inside records are
  // followed to their full depth. A record whose C++ type is not registered is skipped without a
  // fault.
  void Record(const FieldType& type, const Json& value, const std::string& pointer, const std::string& object) {
    const StructInfo* info = TypeRegistry::Current().FindStruct(type.cppType);
    if (!info || !value.is_object()) return;
    for (const auto& [name, member] : value.items()) {
      const std::string at = pointer + "/" + PointerToken(name);
      const FieldInfo* field = info->FindField(name);
      if (!field) {
        Fault(at, info->name + " has no field '" + name + "'");
        continue;
      }
      Value(*field, *field->type, member, at, object);
    }
  }

  void Call(const Json& binding, const std::string& pointer) {
    // A missing method yields a null value here, so one test covers both an absent and a mistyped
    // method.
    if (!binding.is_object() || !binding.value("method", Json()).is_string()) return;
    const std::string method = binding["method"].get<std::string>();
    const std::string component = binding.value("component", std::string());
    // With no component named, the method can only be judged against the target's actual
    // components, so that case is left to CheckBuiltUses.
    if (!component.empty()) {
      const TypeInfo* type = Type(component, pointer + "/component");
      if (!type) return;
      if (!type->FindMethod(method)) return Fault(pointer + "/method", component + " has no method '" + method + "'");
    }
    if (binding.value("target", Json()).is_string())
      uses_.calls.push_back({pointer, binding["target"].get<std::string>(), component, method});
  }

  /// False, with a fault, when `name` does not lead to an existing file of `kind`.
  bool Named(AssetKind kind, const std::string& name, const std::string& pointer) {
    // The name is judged before it is joined to the assets folder, so the disk is only asked about
    // names that pass.
    if (!IsSafeAssetName(name)) {
      Fault(pointer, "'" + name + "' is not a name inside the assets folder");
      return false;
    }
    const std::filesystem::path path = AssetFile(assets_, kind, name);
    if (std::filesystem::is_regular_file(path)) return true;
    Fault(pointer, std::string("no ") + KindName(kind) + " '" + name + "' (" +
                       path.lexically_relative(assets_).generic_string() + ")");
    return false;
  }

  // Reads each template once per walk. A failed read is kept as well, as a discarded value, and
  // gives null each time. The returned pointer stays valid while more templates are added, because
  // std::map does not move its entries.
  const Json* Template(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end())
      it = templates_.emplace(name, ReadJson(AssetFile(assets_, AssetKind::Template, name))).first;
    return it->second.is_discarded() ? nullptr : &it->second;
  }

  // Held by reference, like the fault list, so the walk must not outlive the caller's arguments;
  // CheckSceneFile uses it as a temporary within one statement.
  const std::filesystem::path& assets_;
  std::string file_;
  std::vector<AssetFault>& faults_;
  AssetUses uses_;
  std::map<std::string, Json> templates_;
};

}  // namespace

AssetUses CheckSceneFile(const std::filesystem::path& assets, const std::string& file,
                         std::vector<AssetFault>& faults) {
  const Json document = ReadJson(assets / file);
  // Walk would turn a discarded value away too, but with the fault about a missing object list
  // instead of the real reason.
  if (document.is_discarded()) {
    faults.push_back({file, "", "not valid JSON"});
    return {};
  }
  return SceneFileWalk(assets, file, faults).Walk(document);
}

}  // namespace cr
