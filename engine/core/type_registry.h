#pragma once
#include <any>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/asset_kind.h"
#include "engine/core/hooks.h"
#include "engine/core/method_binding.h"
#include "engine/core/object.h"
#include "engine/math/types.h"

namespace cr {

class GameObject;
class Transform;

/// What a field holds, as far as scene files are concerned.
enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Colour, Enum, Reference, Binding, List, Struct };

/// A field type description, one per C++ type (see FieldTypeOf).
struct FieldType {
  FieldKind kind = FieldKind::Int;
  /// The C++ type: the referenced type for references, the enum or struct type otherwise.
  std::type_index cppType = typeid(void);
  void (*setEnum)(void* field, long long value) = nullptr;
  /// Points the reference at `target`'s object, transform or `index`-th component of the type
  /// (0: the first); false when it has none.
  bool (*assignReference)(void* field, GameObject& target, int index) = nullptr;
  const FieldType* element = nullptr;
  void (*resize)(void* list, std::size_t size) = nullptr;
  void* (*at)(void* list, std::size_t index) = nullptr;
};

struct FieldInfo {
  std::string name;
  const FieldType* type;
  /// The field's address inside an owner (a Component* or a struct, as void*).
  std::function<void*(void*)> address;
  /// For a text field (or a list of them) that names a file under the assets folder: which kind.
  AssetKind asset = AssetKind::None;
  /// The range scene files may give each number of the field (each component of a vector, each
  /// element of a list); the scene loader refuses a file with one outside it.
  float lowest = std::numeric_limits<float>::lowest();
  float highest = std::numeric_limits<float>::max();
};

struct MethodInfo {
  std::string name;
  int arity;
  std::function<void(Component&, const std::any&)> call;
};

/// A plain struct that scene files fill field by field (elements of lists, records).
struct StructInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view fieldName) const;
};

/// A registered component type: its name, base, editor fields and callable methods.
class TypeInfo {
 public:
  const std::string& Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  bool IsAbstract() const { return !factory_; }
  bool IsA(const TypeInfo& other) const;
  /// A fresh, detached component of this type.
  std::unique_ptr<Component> Create() const;
  /// Own fields first, then the base's.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  const std::vector<FieldInfo>& OwnFields() const { return fields_; }
  /// This type or one of its bases was added under the label `group` ("mechanism"), which tools
  /// select types by.
  bool InGroup(std::string_view group) const;

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;
  std::string name_;
  std::string group_;
  std::type_index cppType_ = typeid(void);
  const TypeInfo* base_ = nullptr;
  std::function<std::unique_ptr<Component>()> factory_;
  std::uint32_t hooks_ = 0;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

template <class T>
const FieldType& FieldTypeOf();

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsObjectRef : std::false_type {};
template <class T>
struct IsObjectRef<ObjectRef<T>> : std::true_type {};

bool AssignGameObject(ObjectRef<GameObject>& field, GameObject& target);
bool AssignTransform(ObjectRef<Transform>& field, GameObject& target);

// G is GameObject, named late so that only users of reference fields need its definition.
template <class U, class G = GameObject>
bool AssignReference(void* field, G& target, int index) {
  auto& ref = *static_cast<ObjectRef<U>*>(field);
  if constexpr (std::is_same_v<U, GameObject>) {
    return index == 0 && AssignGameObject(ref, target);
  } else if constexpr (std::is_same_v<U, Transform>) {
    return index == 0 && AssignTransform(ref, target);
  } else {
    const std::vector<U*> all = target.template GetComponents<U>();
    U* component =
        index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)] : nullptr;
    ref.Reset(component);
    return component != nullptr;
  }
}

template <class T>
FieldType MakeFieldType() {
  FieldType type;
  if constexpr (std::is_same_v<T, bool>) {
    type.kind = FieldKind::Bool;
  } else if constexpr (std::is_enum_v<T>) {
    type.kind = FieldKind::Enum;
    type.cppType = typeid(T);
    type.setEnum = [](void* field, long long value) { *static_cast<T*>(field) = static_cast<T>(value); };
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(std::is_same_v<T, int>, "integer fields are int");
    type.kind = FieldKind::Int;
  } else if constexpr (std::is_same_v<T, float>) {
    type.kind = FieldKind::Float;
  } else if constexpr (std::is_same_v<T, std::string>) {
    type.kind = FieldKind::String;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    type.kind = FieldKind::Vector2;
  } else if constexpr (std::is_same_v<T, Vec3>) {
    type.kind = FieldKind::Vector3;
  } else if constexpr (std::is_same_v<T, Color>) {
    type.kind = FieldKind::Colour;
  } else if constexpr (IsObjectRef<T>::value) {
    using U = typename T::element_type;
    type.kind = FieldKind::Reference;
    type.cppType = typeid(U);
    type.assignReference = &AssignReference<U>;
  } else if constexpr (std::is_same_v<T, MethodBinding>) {
    type.kind = FieldKind::Binding;
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    type.kind = FieldKind::List;
    type.element = &FieldTypeOf<E>();
    type.resize = [](void* list, std::size_t size) { static_cast<T*>(list)->resize(size); };
    type.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
  } else {
    static_assert(std::is_class_v<T>, "unsupported field type");
    type.kind = FieldKind::Struct;
    type.cppType = typeid(T);
  }
  return type;
}

/// Converts a by-name call's argument to the parameter type A (numbers convert among themselves).
template <class A>
A ArgumentAs(const std::any& argument, std::string_view method) {
  using D = std::decay_t<A>;
  if (const D* exact = std::any_cast<D>(&argument)) return *exact;
  if constexpr (std::is_arithmetic_v<D>) {
    if (auto* v = std::any_cast<int>(&argument)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<long long>(&argument)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<float>(&argument)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<double>(&argument)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<bool>(&argument)) return static_cast<D>(*v);
  }
  if constexpr (std::is_same_v<D, std::string>) {
    if (auto* v = std::any_cast<const char*>(&argument)) return std::string(*v);
  }
  throw std::invalid_argument("wrong or missing argument for " + std::string(method));
}
}  // namespace detail

/// The field type description of T, made once.
template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type = detail::MakeFieldType<T>();
  return type;
}

/// Adds fields and methods to a type being registered.
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeInfo* info, bool fresh) : info_(info), fresh_(fresh) {}

  template <class C, class F>
  TypeBuilder& Field(std::string name, F C::*member, AssetKind asset = AssetKind::None) {
    static_assert(std::is_base_of_v<C, T>);
    if (fresh_)
      info_->fields_.push_back({std::move(name), &FieldTypeOf<F>(),
                                [member](void* owner) -> void* {
                                  auto* self = static_cast<T*>(static_cast<Component*>(owner));
                                  return &(static_cast<C*>(self)->*member);
                                },
                                asset});
    return *this;
  }

  /// Limits the numbers scene files may give the field `name` (see FieldInfo); use CR_LIMIT.
  template <class C, class F>
  TypeBuilder& Limit(std::string_view name, F C::*, float lowest, float highest) {
    static_assert(std::is_base_of_v<C, T>);
    if (!fresh_) return *this;
    for (FieldInfo& field : info_->fields_) {
      if (field.name != name) continue;
      field.lowest = lowest;
      field.highest = highest;
      return *this;
    }
    throw std::logic_error("Limit: " + info_->name_ + " has no field " + std::string(name) + " of its own");
  }

  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "by-name methods take zero or one argument");
    if (!fresh_) return *this;
    std::string label = info_->name_ + "." + name;
    info_->methods_.push_back(
        {std::move(name), static_cast<int>(sizeof...(A)), [method, label](Component& target, const std::any& argument) {
           auto& self = static_cast<C&>(static_cast<T&>(target));
           if constexpr (sizeof...(A) == 0) {
             (self.*method)();
           } else {
             (self.*method)(detail::ArgumentAs<std::decay_t<A>...>(argument, label));
           }
         }});
    return *this;
  }

 private:
  TypeInfo* info_;
  bool fresh_;
};

/// Adds fields to a struct being registered.
template <class S>
class StructBuilder {
 public:
  StructBuilder(StructInfo* info, bool fresh) : info_(info), fresh_(fresh) {}
  template <class F>
  StructBuilder& Field(std::string name, F S::*member, AssetKind asset = AssetKind::None) {
    if (fresh_)
      info_->fields.push_back({std::move(name), &FieldTypeOf<F>(),
                               [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); }, asset});
    return *this;
  }

 private:
  StructInfo* info_;
  bool fresh_;
};

/// Every component type, struct and enum that scene files and by-name calls may use. Each layer
/// registers its own types in one explicit function; registering again is harmless.
class TypeRegistry {
 public:
  static TypeRegistry& Current();

  template <class T, class Base = Component>
  TypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
    auto [info, fresh] = Add(name, typeid(T), typeid(Base));
    if (fresh) {
      info->hooks_ = HookMaskOf<T>();
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->factory_ = [] { return std::unique_ptr<Component>(new T()); };
    }
    return TypeBuilder<T>(info, fresh);
  }

  /// Registers a type that declared itself with CR_COMPONENT or CR_STRUCT: its name, its base and the
  /// fields and methods its own Bind lists.
  /// A component's registered base comes first, so a list of types may be in any order. `group`
  /// labels a component type for tools (TypeInfo::InGroup).
  template <class T>
  void Add(std::string_view group = {}) {
    static_assert(std::is_same_v<typename T::Self, T>, "the type lacks its own CR_COMPONENT / CR_STRUCT");
    if constexpr (std::is_base_of_v<Component, T>) {
      using Base = typename T::BindBase;
      if constexpr (!std::is_same_v<Base, Component>) Add<Base>();
      auto builder = Register<T, Base>(T::kTypeName);
      T::Bind(builder);
      if (!group.empty()) SetGroup(T::kTypeName, group);
    } else {
      auto builder = RegisterStruct<T>(T::kTypeName);
      T::Bind(builder);
    }
  }

  template <class S>
  StructBuilder<S> RegisterStruct(std::string name) {
    auto [info, fresh] = AddStruct(std::move(name), typeid(S));
    return StructBuilder<S>(info, fresh);
  }

  /// Names an enum's values so files may write them by name as well as by number.
  template <class E>
  void RegisterEnum(std::vector<std::string> names) {
    enumNames_[typeid(E)] = std::move(names);
  }

  const TypeInfo* Find(std::string_view name) const;
  /// Every registered component type, in name order.
  std::vector<const TypeInfo*> Types() const;
  const TypeInfo* Find(const std::type_info& type) const;
  const StructInfo* FindStruct(std::type_index type) const;
  const std::vector<std::string>* FindEnumNames(std::type_index type) const;
  /// A readable name for a field's C++ type, for error messages.
  std::string Describe(const FieldType& type) const;

 private:
  std::pair<TypeInfo*, bool> Add(const std::string& name, std::type_index type, std::type_index base);
  void SetGroup(std::string_view type, std::string_view group);
  std::pair<StructInfo*, bool> AddStruct(std::string name, std::type_index type);

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::type_index, std::unique_ptr<StructInfo>> structs_;
  std::map<std::type_index, std::vector<std::string>> enumNames_;
};

namespace detail {
template <class E, std::size_t N>
constexpr bool NumberedFromZero(const E (&values)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<long long>(values[i]) != static_cast<long long>(i)) return false;
  return true;
}
}  // namespace detail

}  // namespace cr

// Lists of members by name: CR_FIELDS(type, a, b) is type.Field("a", &Self::a); type.Field("b", &Self::b);
// (C++20 __VA_OPT__ recursion, up to 256 names.)
#define CR_PARENS ()
#define CR_EXPAND(...) CR_EXPAND4(CR_EXPAND4(CR_EXPAND4(CR_EXPAND4(__VA_ARGS__))))
#define CR_EXPAND4(...) CR_EXPAND3(CR_EXPAND3(CR_EXPAND3(CR_EXPAND3(__VA_ARGS__))))
#define CR_EXPAND3(...) CR_EXPAND2(CR_EXPAND2(CR_EXPAND2(CR_EXPAND2(__VA_ARGS__))))
#define CR_EXPAND2(...) CR_EXPAND1(CR_EXPAND1(CR_EXPAND1(CR_EXPAND1(__VA_ARGS__))))
#define CR_EXPAND1(...) __VA_ARGS__
#define CR_FOR_EACH(macro, context, ...) __VA_OPT__(CR_EXPAND(CR_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define CR_FOR_EACH_STEP(macro, context, first, ...) \
  macro(context, first) __VA_OPT__(CR_FOR_EACH_AGAIN CR_PARENS(macro, context, __VA_ARGS__))
#define CR_FOR_EACH_AGAIN() CR_FOR_EACH_STEP

#define CR_BIND_FIELD(builder, member) builder.Field(#member, &Self::member);
#define CR_UNPACK(...) __VA_ARGS__
#define CR_CALL(macro, ...) macro(__VA_ARGS__)
#define CR_BIND_ASSET_FIELD_IN(builder, kind, member) builder.Field(#member, &Self::member, ::cr::AssetKind::kind);
#define CR_BIND_ASSET_FIELD(context, member) CR_CALL(CR_BIND_ASSET_FIELD_IN, CR_UNPACK context, member)
#define CR_BIND_METHOD(builder, method) builder.Method(#method, &Self::method);
#define CR_ENUM_NAME(unused, value) #value,
#define CR_ENUM_VALUE(Enum, value) Enum::value,

/// Inside a Bind: fields a scene file may set, named as the members are.
#define CR_FIELDS(builder, ...) CR_FOR_EACH(CR_BIND_FIELD, builder, __VA_ARGS__)
/// Inside a Bind, after CR_FIELDS: the range of the numbers a scene file may give `member`.
#define CR_LIMIT(builder, member, lowest, highest) builder.Limit(#member, &Self::member, lowest, highest)
/// Inside a Bind: text fields (or lists of them) that name files of one AssetKind under the assets
/// folder: CR_ASSET_FIELDS(type, Art, sprite).
#define CR_ASSET_FIELDS(builder, kind, ...) CR_FOR_EACH(CR_BIND_ASSET_FIELD, (builder, kind), __VA_ARGS__)
/// Inside a Bind: methods callable by name (messages, delayed calls, bindings, animation events).
#define CR_METHODS(builder, ...) CR_FOR_EACH(CR_BIND_METHOD, builder, __VA_ARGS__)
/// Names an enum's values (numbered 0, 1, 2, ... in this order, which is checked at compile time).
#define CR_ENUM(registry, Enum, ...)                                                                     \
  do {                                                                                                   \
    static_assert(::cr::detail::NumberedFromZero<Enum>({CR_FOR_EACH(CR_ENUM_VALUE, Enum, __VA_ARGS__)}), \
                  #Enum " is not numbered 0, 1, 2, ... in the order given");                             \
    (registry).RegisterEnum<Enum>({CR_FOR_EACH(CR_ENUM_NAME, _, __VA_ARGS__)});                          \
  } while (false)
