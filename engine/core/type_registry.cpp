/*
 * Holds the descriptions of component types, structs and enums, and looks them up by name or by
 * C++ type. Registration creates an entry once and tells the builders in the header whether it is
 * new, so that repeats add no duplicate members. Lookups on a TypeInfo walk from the type itself
 * up its base_ chain. Create() then turns a description into a component that knows its own type.
 */
#include "engine/core/type_registry.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace cr {

namespace detail {
bool AssignGameObject(ObjectRef<GameObject>& field, GameObject& target) {
  field.Reset(&target);
  return true;
}
bool AssignTransform(ObjectRef<Transform>& field, GameObject& target) {
  field.Reset(&target.transform());
  return true;
}
}  // namespace detail

const FieldInfo* StructInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

// Compares addresses, which works because base_ points at the registry's own entries, not at
// copies. A type is also its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

std::unique_ptr<Component> TypeInfo::Create() const {
  // The factory is empty for abstract types and for those without a default constructor.
  if (!factory_) throw std::logic_error("type " + name_ + " cannot be created");
  std::unique_ptr<Component> component = factory_();
  // Set after the factory returns, so a component's constructor cannot rely on its type or hooks
  // yet.
  component->type_ = this;
  component->hooks_ = hooks_;
  return component;
}

bool TypeInfo::InGroup(std::string_view group) const {
  // Unlabelled types have an empty group_, so without this test an empty query would match them.
  if (group.empty()) return false;
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t->group_ == group) return true;
  return false;
}

// Searches the derived type first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const FieldInfo& f : t->fields_)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const MethodInfo& m : t->methods_)
      if (m.name == methodName) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Current() {
  static TypeRegistry registry;
  return registry;
}

// The flag is true only for a new entry. Repeating a name with the same C++ type returns the
// existing entry; with another type it throws.
std::pair<TypeInfo*, bool> TypeRegistry::Add(const std::string& name, std::type_index type, std::type_index base) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    if (it->second->cppType_ != type) throw std::logic_error("component type name registered twice: " + name);
    return {it->second.get(), false};
  }
  auto info = std::make_unique<TypeInfo>();
  info->name_ = name;
  info->cppType_ = type;
  // Types derived directly from Component keep a null base_, which ends the walks above. Any other
  // base must already be registered, as its entry is linked here.
  if (base != std::type_index(typeid(Component))) {
    auto b = byType_.find(base);
    if (b == byType_.end()) throw std::logic_error("register the base of " + name + " first");
    info->base_ = b->second;
  }
  // Taken before the move below: byName_ owns the entry, while byType_ and the derived types'
  // base_ hold plain pointers to it.
  TypeInfo* raw = info.get();
  byType_[type] = raw;
  byName_.emplace(name, std::move(info));
  return {raw, true};
}

std::pair<StructInfo*, bool> TypeRegistry::AddStruct(std::string name, std::type_index type) {
  // Structs are keyed by C++ type alone, so a repeat call returns the first entry and ignores the
  // new name.
  if (auto it = structs_.find(type); it != structs_.end()) return {it->second.get(), false};
  auto info = std::make_unique<StructInfo>();
  info->name = std::move(name);
  StructInfo* raw = info.get();
  structs_.emplace(type, std::move(info));
  return {raw, true};
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

void TypeRegistry::SetGroup(std::string_view type, std::string_view group) {
  // An unregistered name is silently ignored, so the type has to be added before it is labelled.
  if (auto it = byName_.find(type); it != byName_.end()) it->second->group_ = group;
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
  std::vector<const TypeInfo*> types;
  for (const auto& [name, info] : byName_) types.push_back(info.get());
  return types;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const StructInfo* TypeRegistry::FindStruct(std::type_index type) const {
  auto it = structs_.find(type);
  return it == structs_.end() ? nullptr : it->second.get();
}

const std::vector<std::string>* TypeRegistry::FindEnumNames(std::type_index type) const {
  auto it = enumNames_.find(type);
  return it == enumNames_.end() ? nullptr : &it->second;
}

std::string TypeRegistry::Describe(const FieldType& type) const {
  switch (type.kind) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vector2:
      return "an array of 2 numbers";
    case FieldKind::Vector3:
      return "an array of 2 or 3 numbers";
    case FieldKind::Colour:
      return "a colour ([r, g, b, a] or \"#rrggbb\")";
    case FieldKind::Enum:
      return "an enum value (name or integer)";
    case FieldKind::Binding:
      return "a binding {\"target\", \"component\", \"method\", \"argument\"}";
    case FieldKind::List:
      // Recurses through the element type: a vector of Vec2 reads "a list of an array of 2
      // numbers".
      return "a list of " + Describe(*type.element);
    case FieldKind::Struct: {
      const StructInfo* s = FindStruct(type.cppType);
      return "an object (" + (s ? s->name : std::string("record")) + ")";
    }
    case FieldKind::Reference: {
      // GameObject and Transform are answered before the component lookup, where an unregistered
      // type falls back to the word "component".
      if (type.cppType == std::type_index(typeid(GameObject))) return "a path to an object";
      if (type.cppType == std::type_index(typeid(Transform))) return "a path to an object (transform)";
      auto it = byType_.find(type.cppType);
      return "a path to an object with a " + (it != byType_.end() ? it->second->Name() : std::string("component"));
    }
  }
  return "a value";
}

}  // namespace cr
