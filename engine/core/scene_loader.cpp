/*
 * Turns scene and template JSON files under an assets directory into game objects, which the
 * caller receives as a flat list it owns. A SceneBuilder works through one file: it creates
 * objects recursively, attaches components and sets their fields by registered type information,
 * then checks names and fields and connects references last, when the objects they point at exist.
 * An entry that names a template starts a second builder on that template's file, and the finished
 * objects join the outer list. SceneLoader::Impl links these builders, holding the assets
 * directory, the parsed templates and the current nesting depth. Bad content is reported by
 * throwing SceneLoadError with the file and the place in it.
 */
#include "engine/core/scene_loader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/asset_path.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/json_error.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/type_registry.h"
#include "engine/math/quaternions.h"

namespace cr {

using Json = nlohmann::json;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  if (const std::string refusal = AssetFileRefusal({}, path); !refusal.empty())
    throw SceneLoadError(path.string() + ": " + refusal);
  // Binary mode keeps the bytes as they are on disk, without line-end translation, so the text
  // given to the parser and to the error description matches the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneLoadError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Turns the JSON library's exception into a SceneLoadError. BuildInstance catches only that type
// when it adds the template's name, so a raw library exception would pass it by without that
// context.
Json Parse(std::string_view text, std::string_view label) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw SceneLoadError(std::string(label) + ":" + DescribeJsonError(e, text));
  }
}

// The order of the tests matters: operator[] on a const Json has undefined behaviour for a missing
// key, so contains() must come first, and get<std::string>() throws unless the value is a string.
bool IsText(const Json& object, const char* key, std::string_view text) {
  return object.contains(key) && object[key].is_string() && object[key].get<std::string>() == text;
}

// A number a float holds: beyond that it would turn into an infinity, which physics cannot take.
bool IsFloat(const Json& v) { return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max(); }

// A transform beyond these is no placement: physics and drawing lose all precision long before.
constexpr float kMaxPosition = 1e5f;
constexpr float kMaxScale = 1e3f;

/// The shortest text that reads back as `number`.
std::string ShortText(float number) { return NumberText::Shortest(number); }

// Both size limits are inclusive, and one element that is not a number or does not fit a float
// refuses the whole array. Callers rely on this before they index the elements and read them as
// floats.
bool IsNumberArray(const Json& v, std::size_t minSize, std::size_t maxSize) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
  for (const Json& e : v)
    if (!IsFloat(e)) return false;
  return true;
}

// Accepts [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa"; anything else gives nullopt, and
// alpha is 1 when left out. "#ff8000" has 7 characters, so the loop runs for i = 0, 1, 2 and gives
// 255/255 = 1, 128/255 = about 0.502 and 0, while parts[3] keeps its 1.
std::optional<Color> ParseColor(const Json& v) {
  if (IsNumberArray(v, 3, 4))
    return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  if (!v.is_string()) return std::nullopt;
  const std::string s = v.get<std::string>();
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  float parts[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const std::string hex = s.substr(1 + i * 2, 2);
    // std::stoi would take a sign or leading space, stop quietly at a bad second digit and throw
    // its own exception on a bad first one. Checking both characters beforehand makes each of
    // these a plain nullopt.
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    parts[i] = static_cast<float>(std::stoi(hex, nullptr, 16)) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

/// Builds one file's objects: the loader's working state for a single file.
class SceneBuilder {
 public:
  SceneBuilder(std::string file, SceneLoader::Impl& impl) : file_(std::move(file)), impl_(impl) {}

  std::vector<std::unique_ptr<GameObject>> Build(const Json& document);
  /// The fields of the first `type` component of root object `object`, onto `into`.
  bool ApplyFieldsOf(const Json& document, std::string_view object, const TypeInfo& type, Component& into);

 private:
  // A reference read from the file but not yet connected. `field` points into a component, so that
  // component must stay alive, and a list holding the field must not be resized, until
  // ResolveReferences has run. `where` is kept because the JSON position is no longer at hand by
  // then.
  struct PendingReference {
    void* field;
    const FieldType* type;
    std::string path;
    std::string where;
  };

  // With an empty `where` the message is "file: what", otherwise "file: where: what". Since it
  // never returns, callers may go on to use the value they just checked without an else branch.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SceneLoadError(file_ + ": " + where + (where.empty() ? "" : ": ") + what);
  }
  static std::string ObjectWhere(const std::string& path) { return "object '" + Excerpt(path) + "'"; }

  GameObject* BuildObject(const Json& entry, GameObject* parent, const std::string& parentPath);
  GameObject* BuildInstance(const Json& entry, GameObject* parent, const std::string& parentPath);
  void ApplyTransform(const Json& entry, GameObject& object, const std::string& where);
  void AddComponents(const Json& list, GameObject& object, const std::string& where);
  void ApplyFields(const Json& fields, Component& component, const std::string& where);
  void ApplyFields(const Json& fields, const TypeInfo& type, Component& component, const std::string& where);
  /// `owner` names the object and component, `field` the field's path within it ("floors[0].index");
  /// `limits` gives the range of its numbers.
  void ApplyValue(void* address, const FieldType& type, const Json& value, const std::string& owner,
                  const std::string& field, const FieldInfo& limits);
  /// Refuses a number of `value` (a number or a list of them) outside `lowest`..`highest`.
  void RequireRange(const Json& value, float lowest, float highest, const std::string& where) const;
  /// Asks every component of the file whether it can use the fields it was given.
  void RequireUsableFields() const;
  void ApplyBinding(MethodBinding& binding, const Json& value, const std::string& where);
  void ApplyOverrides(const Json& overrides, GameObject& root, const std::string& rootPath);
  GameObject* Resolve(std::string_view path) const;
  void ResolveReferences();
  /// Paths name objects, so siblings must not share a name (the second would be unreachable).
  void RequireUniqueNames(const std::vector<GameObject*>& siblings, const std::string& parentPath,
                          const char* list) const;

  std::string file_;
  SceneLoader::Impl& impl_;
  // In creation order, each parent ahead of its children. Growing the vector moves only the owning
  // pointers, so raw GameObject pointers and field addresses taken during the build stay valid.
  std::vector<std::unique_ptr<GameObject>> objects_;
  // One entry for each item of the file's top-level "objects" list; for a template instance, its
  // first object. Reference paths start from these. The pointers do not own: objects_ does.
  std::vector<GameObject*> roots_;
  std::vector<PendingReference> references_;
  int depth_ = 0;  // of the object being built, in nested "children"
  // Counts levels within one builder. A template is built by a new builder that starts again at 0,
  // and kMaxTemplateDepth bounds how many of those can be stacked.
  static constexpr int kMaxDepth = 64;
};

// Defined between SceneBuilder's declaration and its method bodies because each needs the other:
// BuildTemplate here creates a SceneBuilder, and SceneBuilder::BuildInstance calls back into
// BuildTemplate.
struct SceneLoader::Impl {
  static constexpr int kMaxTemplateDepth = 16;
  std::filesystem::path assets;
  std::map<std::string, Json, std::less<>> templates;
  int templateDepth = 0;

  // Reads and parses a template on first use and answers from the cache afterwards, so a later
  // change on disk is not seen by this loader. The returned reference must survive nested
  // templates being added during a build, which holds because std::map never moves its entries. A
  // file that fails to parse throws before emplace and leaves nothing in the cache.
  const Json& Template(std::string_view name) {
    if (!IsSafeAssetName(name)) throw SceneLoadError("invalid template name '" + Excerpt(name) + "'");
    auto it = templates.find(name);
    if (it != templates.end()) return it->second;
    const std::filesystem::path path = assets / "templates" / (std::string(name) + ".json");
    const std::string text = ReadFile(path);
    return templates.emplace(std::string(name), Parse(text, path.string())).first->second;
  }
  std::vector<std::unique_ptr<GameObject>> BuildTemplate(std::string_view name) {
    const Json& document = Template(name);
    // A template that includes itself, directly or through others, would recurse without end.
    // Sixteen nested builds are allowed and the seventeenth is refused, so a chain of different
    // templates that deep gets the same message.
    if (templateDepth >= kMaxTemplateDepth)
      throw SceneLoadError("template '" + std::string(name) + "' includes itself");
    // Restored however the build ends: a failed template must not count against the next load.
    struct DepthGuard {
      int& depth;
      ~DepthGuard() { --depth; }
    } guard{++templateDepth};
    SceneBuilder builder((assets / "templates" / (std::string(name) + ".json")).string(), *this);
    return builder.Build(document);
  }
};

// The order of the steps is fixed. Names must be unique before ResolveReferences looks objects up
// by path, and objects must exist before a reference can point at them, which is what lets a file
// refer forward. RequireUsableFields runs before references are connected, so a component's
// Refusal cannot count on those set by this file.
std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const Json& document) {
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
    Fail("", "expected {\"objects\": [...]}");
  for (auto& [key, value] : document.items())
    if (key != "objects" && key != "comment") Fail("", "unknown key '" + Excerpt(key) + "'");
  for (const Json& entry : document["objects"]) roots_.push_back(BuildObject(entry, nullptr, ""));
  RequireUniqueNames(roots_, "", "objects");
  RequireUsableFields();
  ResolveReferences();
  // The move must be spelled out: a member is not moved implicitly on return, and a vector of
  // unique_ptr cannot be copied. It leaves this builder without objects, so a builder serves one
  // Build.
  return std::move(objects_);
}

// Reads fields straight from the JSON without creating any object. Only top-level entries are
// searched, template instances are skipped, and the first object with the name decides: if it
// lacks the component the answer is false. A component without "fields" still returns true and
// leaves `into` as it was. Reference fields are merely queued here, since only Build connects
// them.
bool SceneBuilder::ApplyFieldsOf(const Json& document, std::string_view object, const TypeInfo& type, Component& into) {
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
    Fail("", "expected {\"objects\": [...]}");
  for (const Json& entry : document["objects"]) {
    if (!entry.is_object() || entry.contains("template") || !IsText(entry, "name", object)) continue;
    if (!entry.contains("components") || !entry["components"].is_array()) return false;
    for (const Json& component : entry["components"]) {
      if (!component.is_object() || !IsText(component, "type", type.Name())) continue;
      const std::string where = ObjectWhere(std::string(object)) + ": component '" + type.Name() + "'";
      if (component.contains("fields")) ApplyFields(component["fields"], type, into, where);
      return true;
    }
    return false;
  }
  return false;
}

GameObject* SceneBuilder::BuildObject(const Json& entry, GameObject* parent, const std::string& parentPath) {
  if (!entry.is_object()) Fail(parentPath.empty() ? "" : ObjectWhere(parentPath), "an object must be a JSON object");
  if (entry.contains("template")) return BuildInstance(entry, parent, parentPath);
  // Keys outside this list are errors, so a misspelt "postion" stops the load instead of being
  // ignored.
  static const char* const kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                      "rotation", "scale", "components", "children", "comment"};
  if (entry.contains("name") && !entry["name"].is_string())
    Fail(parentPath.empty() ? "" : ObjectWhere(parentPath), "'name' must be a string");
  // Two siblings without a name both become "GameObject", which RequireUniqueNames then refuses,
  // so at most one in a list of siblings may go unnamed.
  const std::string name = entry.value("name", std::string("GameObject"));
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const std::string where = ObjectWhere(path);
  for (auto& [key, value] : entry.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      Fail(where, "unknown key '" + Excerpt(key) + "'");

  // Added before its children are built. This puts a parent ahead of its descendants in objects_,
  // and BuildInstance depends on it when it takes the first object of a template as the root.
  objects_.emplace_back(new GameObject(name));
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(&parent->transform(), false);
  if (entry.contains("tag")) {
    if (!entry["tag"].is_string()) Fail(where, "'tag' must be a string");
    object.tag = entry["tag"].get<std::string>();
  }
  if (entry.contains("layer")) {
    const Json& layer = entry["layer"];
    // Layers are given by name only. A number such as 8 becomes -1 here and is refused just like a
    // name that has no layer.
    const int index = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : -1;
    if (index < 0) Fail(where, "unknown layer " + Excerpt(layer.dump()));
    object.layer = index;
  }
  if (entry.contains("active")) {
    if (!entry["active"].is_boolean()) Fail(where, "'active' must be true or false");
    object.activeSelf_ = entry["active"].get<bool>();
  }
  ApplyTransform(entry, object, where);
  if (entry.contains("components")) AddComponents(entry["components"], object, where);
  if (entry.contains("children")) {
    if (!entry["children"].is_array()) Fail(where, "'children' must be a list");
    // Each level is a frame of this recursion: a hostile file must not reach the end of the stack.
    if (++depth_ > kMaxDepth) Fail(where, "children nested more than " + std::to_string(kMaxDepth) + " deep");
    // Built completely before the names are compared, because an instance without its own "name"
    // takes the one from its template, which is known only after building. depth_ is not lowered
    // when a child throws; the exception ends the whole build and the builder with it.
    std::vector<GameObject*> children;
    for (const Json& child : entry["children"]) children.push_back(BuildObject(child, &object, path));
    --depth_;
    RequireUniqueNames(children, path, "children");
  }
  return &object;
}

// Builds the template as a finished unit, with its inner references already connected, then
// adjusts the root with this entry's name, active flag and transform. Renaming the root therefore
// cannot break paths used inside the template.
GameObject* SceneBuilder::BuildInstance(const Json& entry, GameObject* parent, const std::string& parentPath) {
  // An instance takes no "tag", "layer", "components" or "children"; component fields are changed
  // through "overrides".
  static const char* const kKeys[] = {"template", "name",   "position",  "rotation",
                                      "scale",    "active", "overrides", "comment"};
  if (!entry["template"].is_string())
    Fail(parentPath.empty() ? "" : ObjectWhere(parentPath), "'template' must be a string");
  const std::string templateName = entry["template"].get<std::string>();
  std::vector<std::unique_ptr<GameObject>> built;
  // Each nesting level adds its own file and template name in front of the inner message, so the
  // final error reads as a chain from the outermost file to the one at fault.
  try {
    built = impl_.BuildTemplate(templateName);
  } catch (const SceneLoadError& e) {
    Fail("template '" + Excerpt(templateName) + "'", e.what());
  }
  if (built.empty()) Fail("template '" + Excerpt(templateName) + "'", "has no objects");
  GameObject& root = *built.front();
  if (entry.contains("name")) {
    if (!entry["name"].is_string()) Fail("template '" + Excerpt(templateName) + "'", "'name' must be a string");
    root.name = entry["name"].get<std::string>();
  }
  const std::string path = parentPath.empty() ? root.name : parentPath + "/" + root.name;
  const std::string where = ObjectWhere(path);
  for (auto& [key, value] : entry.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      Fail(where, "unknown key '" + Excerpt(key) + "'");
  if (entry.contains("active")) {
    if (!entry["active"].is_boolean()) Fail(where, "'active' must be true or false");
    root.activeSelf_ = entry["active"].get<bool>();
  }
  ApplyTransform(entry, root, where);
  if (parent) root.transform().SetParent(&parent->transform(), false);
  for (auto& o : built) objects_.push_back(std::move(o));
  // References set by overrides are queued in this builder, not the template's, so their paths are
  // looked up among the objects of the file that holds the instance. Build also checks the
  // instance's components again afterwards, this time with the overridden values.
  if (entry.contains("overrides")) ApplyOverrides(entry["overrides"], root, path);
  return &root;
}

// For siblings "Door", "Lamp", "Door" the third emplace finds the key taken and keeps index 0, so
// the error names entries 0 and 2. The map's keys are views of the objects' own names, which must
// not change while it is in use.
void SceneBuilder::RequireUniqueNames(const std::vector<GameObject*>& siblings, const std::string& parentPath,
                                      const char* list) const {
  std::map<std::string_view, std::size_t> firstAt;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    const auto [it, fresh] = firstAt.emplace(siblings[i]->name, i);
    if (fresh) continue;
    const std::string path = parentPath.empty() ? siblings[i]->name : parentPath + "/" + siblings[i]->name;
    Fail(ObjectWhere(path), "the name is used twice among its siblings (entries " + std::to_string(it->second) +
                                " and " + std::to_string(i) + " of '" + list + "')");
  }
}

void SceneBuilder::RequireUsableFields() const {
  for (const std::unique_ptr<GameObject>& object : objects_) {
    for (const std::unique_ptr<Component>& component : object->components()) {
      const std::string why = component->Refusal();
      if (why.empty()) continue;
      std::string path = object->name;
      // Walks up through the parents and puts each name in front: a "Lamp" inside "Room" is
      // reported as "Room/Lamp". Only the failing component pays for building the path.
      for (const Transform* t = object->transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
      Fail(ObjectWhere(path) + ": component '" + std::string(component->TypeName()) + "'", why);
    }
  }
}

// Keys that are absent leave the transform alone, so an instance keeps its template root's own
// placement. Missing z values differ by field: position [3, 4] becomes (3, 4, 0), scale [2, 3]
// becomes (2, 3, 1), and a single scale of 2 becomes (2, 2, 2).
void SceneBuilder::ApplyTransform(const Json& entry, GameObject& object, const std::string& where) {
  Transform& t = object.transform();
  if (entry.contains("position")) {
    const Json& p = entry["position"];
    if (!IsNumberArray(p, 2, 3)) Fail(where, "'position' must be [x, y] or [x, y, z]");
    RequireRange(p, -kMaxPosition, kMaxPosition, where + ": 'position'");
    t.SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 0.0f});
  }
  if (entry.contains("rotation")) {
    const Json& r = entry["rotation"];
    if (IsFloat(r)) {
      t.SetLocalRotation(QuatFromEulerDegrees({0, 0, r.get<float>()}));
    } else if (IsNumberArray(r, 3, 3)) {
      t.SetLocalRotation(QuatFromEulerDegrees({r[0].get<float>(), r[1].get<float>(), r[2].get<float>()}));
    } else {
      Fail(where, "'rotation' must be degrees about z or [x, y, z] degrees");
    }
  }
  if (entry.contains("scale")) {
    const Json& s = entry["scale"];
    // The range is checked only once the shape is known to be right: RequireRange reads numbers,
    // and on a string the JSON library would throw its own exception in place of the message
    // below.
    if (IsFloat(s) || IsNumberArray(s, 2, 3)) RequireRange(s, -kMaxScale, kMaxScale, where + ": 'scale'");
    if (IsFloat(s)) {
      const float k = s.get<float>();
      t.SetLocalScale({k, k, k});
    } else if (IsNumberArray(s, 2, 3)) {
      t.SetLocalScale({s[0].get<float>(), s[1].get<float>(), s.size() == 3 ? s[2].get<float>() : 1.0f});
    } else {
      Fail(where, "'scale' must be a number, [x, y] or [x, y, z]");
    }
  }
}

void SceneBuilder::AddComponents(const Json& list, GameObject& object, const std::string& where) {
  if (!list.is_array()) Fail(where, "'components' must be a list");
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      Fail(where, "each component needs a \"type\"");
    const std::string typeName = entry["type"].get<std::string>();
    const std::string componentWhere = where + ": component '" + Excerpt(typeName) + "'";
    for (auto& [key, value] : entry.items())
      if (key != "type" && key != "enabled" && key != "fields" && key != "comment")
        Fail(componentWhere, "unknown key '" + Excerpt(key) + "'");
    const TypeInfo* type = TypeRegistry::Current().Find(typeName);
    if (!type) Fail(componentWhere, "unknown component type");
    if (type->IsAbstract()) Fail(componentWhere, "this type cannot be placed in a scene");
    std::unique_ptr<Component> component = type->Create();
    // Taken before the pointer is moved into Attach, after which `component` is empty. The object
    // owns the component from then on, and `c` still refers to it.
    Component& c = *component;
    object.Attach(std::move(component), c.hooks_, type);
    if (entry.contains("enabled")) {
      if (!entry["enabled"].is_boolean()) Fail(componentWhere, "'enabled' must be true or false");
      c.enabled_ = entry["enabled"].get<bool>();
    }
    if (entry.contains("fields")) ApplyFields(entry["fields"], c, componentWhere);
  }
}

void SceneBuilder::ApplyFields(const Json& fields, Component& component, const std::string& where) {
  ApplyFields(fields, *component.Type(), component, where);
}

void SceneBuilder::ApplyFields(const Json& fields, const TypeInfo& type, Component& component,
                               const std::string& where) {
  if (!fields.is_object()) Fail(where, "'fields' must be an object");
  for (auto& [name, value] : fields.items()) {
    const FieldInfo* field = type.FindField(name);
    if (!field) Fail(where + ": field '" + Excerpt(name) + "'", "unknown field");
    ApplyValue(field->address(static_cast<void*>(&component)), *field->type, value, where, name, *field);
  }
}

// Requires numbers, or lists of them, already checked by the caller. The comparison is made in
// double, before the value is narrowed: with a limit of 100000, the value 100000.001 is refused
// although it would round to exactly 100000 as a float. Both ends are allowed.
void SceneBuilder::RequireRange(const Json& value, float lowest, float highest, const std::string& where) const {
  if (value.is_array()) {
    for (const Json& number : value) RequireRange(number, lowest, highest, where);
    return;
  }
  const double number = value.get<double>();
  if (number >= lowest && number <= highest) return;
  Fail(where, Excerpt(value.dump()) + " is outside the range " + ShortText(lowest) + " to " + ShortText(highest));
}

// Writes one JSON value to `address`, which must hold an object of exactly the kind `type`
// describes, since the casts cannot check it. Lists and records recurse; the field path grows with
// them while `owner` stays the same. List elements share the list's limits, whereas record members
// bring their own.
void SceneBuilder::ApplyValue(void* address, const FieldType& type, const Json& value, const std::string& owner,
                              const std::string& field, const FieldInfo& limits) {
  const TypeRegistry& registry = TypeRegistry::Current();
  const std::string where = owner + ": field '" + field + "'";
  auto wrong = [&] { Fail(where, "expected " + registry.Describe(type) + ", got " + Excerpt(value.dump())); };
  switch (type.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) wrong();
      *static_cast<bool*>(address) = value.get<bool>();
      return;
    case FieldKind::Int:
      if (!value.is_number_integer()) wrong();
      RequireRange(value, limits.lowest, limits.highest, where);
      *static_cast<int*>(address) = value.get<int>();
      return;
    case FieldKind::Float:
      if (!IsFloat(value)) wrong();
      RequireRange(value, limits.lowest, limits.highest, where);
      *static_cast<float*>(address) = value.get<float>();
      return;
    case FieldKind::String:
      if (!value.is_string()) wrong();
      *static_cast<std::string*>(address) = value.get<std::string>();
      return;
    case FieldKind::Vector2:
      if (!IsNumberArray(value, 2, 2)) wrong();
      RequireRange(value, limits.lowest, limits.highest, where);
      *static_cast<Vec2*>(address) = {value[0].get<float>(), value[1].get<float>()};
      return;
    case FieldKind::Vector3:
      if (!IsNumberArray(value, 2, 3)) wrong();
      RequireRange(value, limits.lowest, limits.highest, where);
      *static_cast<Vec3*>(address) = {value[0].get<float>(), value[1].get<float>(),
                                      value.size() == 3 ? value[2].get<float>() : 0.0f};
      return;
    case FieldKind::Colour: {
      const std::optional<Color> color = ParseColor(value);
      if (!color) wrong();
      *static_cast<Color*>(address) = *color;
      return;
    }
    case FieldKind::Enum: {
      long long number = 0;
      if (value.is_number_integer()) {
        number = value.get<long long>();
      } else if (value.is_string()) {
        const auto* names = registry.FindEnumNames(type.cppType);
        if (!names) wrong();
        // A name is stored as its position in the registered list: with names {"Idle", "Walk"},
        // "Walk" gives 1. The list must therefore follow the enumerators' values, starting at 0
        // without gaps.
        auto it = std::find(names->begin(), names->end(), value.get<std::string>());
        if (it == names->end()) wrong();
        number = it - names->begin();
      } else {
        wrong();
      }
      type.setEnum(address, number);
      return;
    }
    case FieldKind::Reference:
      // A null leaves the field as it is and queues nothing.
      if (value.is_null()) return;
      if (!value.is_string()) wrong();
      references_.push_back({address, &type, value.get<std::string>(), where});
      return;
    case FieldKind::Binding:
      ApplyBinding(*static_cast<MethodBinding*>(address), value, where);
      return;
    case FieldKind::List:
      if (!value.is_array()) wrong();
      // The size is set once, before any element's address is taken. References inside elements
      // are queued by address, so resizing later in this loop could leave them pointing at freed
      // memory.
      type.resize(address, value.size());
      for (std::size_t i = 0; i < value.size(); ++i)
        ApplyValue(type.at(address, i), *type.element, value[i], owner, field + "[" + std::to_string(i) + "]", limits);
      return;
    case FieldKind::Struct: {
      const StructInfo* info = registry.FindStruct(type.cppType);
      if (!info) Fail(where, "record type is not registered");
      if (!value.is_object()) wrong();
      // Members not mentioned in the JSON are not touched here, so they keep what the record
      // already held.
      for (auto& [name, member] : value.items()) {
        const FieldInfo* memberInfo = info->FindField(name);
        const std::string memberPath = field + "." + name;
        if (!memberInfo) Fail(owner + ": field '" + Excerpt(memberPath) + "'", "unknown field of " + info->name);
        ApplyValue(memberInfo->address(address), *memberInfo->type, member, owner, memberPath, *memberInfo);
      }
      return;
    }
  }
}

// Fills in the method, component and argument at once and queues the target like any other
// reference. The method's existence is checked here only when "component" is given, because
// without it there is no type to look it up in.
void SceneBuilder::ApplyBinding(MethodBinding& binding, const Json& value, const std::string& where) {
  if (!value.is_object() || !value.contains("method") || !value["method"].is_string())
    Fail(where, "a binding needs at least \"target\" and \"method\"");
  for (auto& [key, member] : value.items())
    if (key != "target" && key != "component" && key != "method" && key != "argument")
      Fail(where, "unknown binding key '" + Excerpt(key) + "'");
  binding.method = value["method"].get<std::string>();
  if (value.contains("component")) {
    if (!value["component"].is_string()) Fail(where, "'component' must be a type name");
    binding.component = value["component"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Current().Find(binding.component);
    if (!type) Fail(where, "unknown component type '" + Excerpt(binding.component) + "'");
    if (!type->FindMethod(binding.method))
      Fail(where, binding.component + " has no method '" + Excerpt(binding.method) + "'");
  }
  if (value.contains("argument")) {
    const Json& a = value["argument"];
    // The integer test has to come before IsFloat, which accepts whole numbers too. So 3 is stored
    // as an int, and 3.0, which the parser keeps as floating point, as a float.
    if (a.is_boolean()) {
      binding.argument = a.get<bool>();
    } else if (a.is_number_integer()) {
      binding.argument = a.get<int>();
    } else if (IsFloat(a)) {
      binding.argument = a.get<float>();
    } else if (a.is_string()) {
      binding.argument = a.get<std::string>();
    } else {
      Fail(where, "a binding's argument must be a boolean, number or string");
    }
  }
  if (!value.contains("target") || !value["target"].is_string()) Fail(where, "a binding needs a \"target\" path");
  references_.push_back(
      {&binding.target, &FieldTypeOf<ObjectRef<GameObject>>(), value["target"].get<std::string>(), where});
}

// Keys are paths relative to the instance's root, with an empty key for the root itself; below
// them come component types, then fields. An override can change a component that the object
// already has but cannot add one. Fields it does not mention keep the template's values.
void SceneBuilder::ApplyOverrides(const Json& overrides, GameObject& root, const std::string& rootPath) {
  if (!overrides.is_object()) Fail(ObjectWhere(rootPath), "'overrides' must be an object");
  for (auto& [childPath, byComponent] : overrides.items()) {
    Transform* target = childPath.empty() ? &root.transform() : root.transform().Find(childPath);
    const std::string where = ObjectWhere(childPath.empty() ? rootPath : rootPath + "/" + childPath);
    if (!target) Fail(where, "no such object in the template");
    if (!byComponent.is_object()) Fail(where, "overrides must map component types to fields");
    for (auto& [typeName, fields] : byComponent.items()) {
      Component* component = target->gameObject().GetComponent(typeName);
      if (!component) Fail(where + ": component '" + Excerpt(typeName) + "'", "not on this object");
      ApplyFields(fields, *component, where + ": component '" + typeName + "'");
    }
  }
}

// The part before the first slash picks a root and the rest is searched below it:
// "House/Door/Knob" finds root "House", then "Door/Knob" under its transform. Without a slash,
// substr(0, npos) takes the whole path and the root itself is the answer.
GameObject* SceneBuilder::Resolve(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name != head) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void SceneBuilder::ResolveReferences() {
  const TypeRegistry& registry = TypeRegistry::Current();
  for (const PendingReference& ref : references_) {
    // "path#n": the n-th component of the field's type on that object.
    std::string_view path = ref.path;
    // Without a "#" the index stays 0. "Lamp#1" splits into path "Lamp" and index 1. "Lamp#",
    // "Lamp#x", "Lamp#1x" and "Lamp#-1" are refused: the digits must use up the rest of the text
    // and must not be negative.
    int index = 0;
    if (const std::size_t hash = path.rfind('#'); hash != std::string_view::npos) {
      const std::string_view digits = path.substr(hash + 1);
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (error != std::errc() || end != digits.data() + digits.size() || index < 0)
        Fail(ref.where, "bad component index in '" + Excerpt(ref.path) + "'");
      path = path.substr(0, hash);
    }
    GameObject* target = Resolve(path);
    if (!target) Fail(ref.where, "dangling reference: no object at '" + Excerpt(ref.path) + "'");
    // The object exists but does not fit the field. The message drops the first 10 characters of
    // the type's description, so for reference types Describe must begin with "a path to ".
    if (!ref.type->assignReference(ref.field, *target, index))
      Fail(ref.where,
           "object '" + ref.path + "' is not " + registry.Describe(*ref.type).substr(std::string("a path to ").size()));
  }
}

SceneLoader::SceneLoader(std::filesystem::path assetsDir) : impl_(std::make_unique<Impl>()) {
  impl_->assets = std::move(assetsDir);
}

// Defined here rather than in the header because unique_ptr needs the complete Impl to delete it.
SceneLoader::~SceneLoader() = default;

std::filesystem::path SceneLoader::ScenePath(std::string_view name) const {
  return impl_->assets / "scenes" / (std::string(name) + ".json");
}

// The name is tested before a path is made from it, so a malformed name answers false without
// touching the disk, where BuildScene would throw for the same name.
bool SceneLoader::SceneExists(std::string_view name) const {
  return IsSafeAssetName(name) && std::filesystem::is_regular_file(ScenePath(name));
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildScene(std::string_view name) {
  if (!IsSafeAssetName(name)) throw SceneLoadError("invalid scene name '" + Excerpt(name) + "'");
  const std::filesystem::path path = ScenePath(name);
  const std::string text = ReadFile(path);
  return BuildFromText(text, path.string());
}

// Returns false when the scene has no such object or component, but throws for a bad scene name,
// an unknown type, an unreadable file or a field that does not fit. Fields set before such a
// failure stay changed in `into`.
bool SceneLoader::ReadComponentFields(std::string_view scene, std::string_view object, std::string_view typeName,
                                      Component& into) {
  if (!IsSafeAssetName(scene)) throw SceneLoadError("invalid scene name '" + std::string(scene) + "'");
  const TypeInfo* type = TypeRegistry::Current().Find(typeName);
  if (!type) throw SceneLoadError("unknown component type '" + std::string(typeName) + "'");
  const std::filesystem::path path = ScenePath(scene);
  SceneBuilder builder(path.string(), *impl_);
  return builder.ApplyFieldsOf(Parse(ReadFile(path), path.string()), object, *type, into);
}

// The caller gets one tree with its root first. Any later object without a parent would be a
// second root, so the loop starts at 1 and refuses it.
std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildTemplate(std::string_view name) {
  auto objects = impl_->BuildTemplate(name);
  if (objects.empty() || objects.front()->transform().parent())
    throw SceneLoadError("template '" + std::string(name) + "' must have one root object");
  for (std::size_t i = 1; i < objects.size(); ++i)
    if (!objects[i]->transform().parent())
      throw SceneLoadError("template '" + std::string(name) + "' must have one root object");
  return objects;
}

// `label` only stands in for the file name in error messages; nothing is read from it. Templates
// named in the text are still loaded from the assets directory.
std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildFromText(std::string_view text, std::string_view label) {
  SceneBuilder builder(std::string(label), *impl_);
  return builder.Build(Parse(text, label));
}

}  // namespace cr
