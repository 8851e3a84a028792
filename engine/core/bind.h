#pragma once
// A type declares its own registration: the definition of `Bind` lives in the type's own .cpp and
// lists its members with CR_FIELDS / CR_METHODS (engine/core/type_registry.h); the layer's register
// list then names the type once (`registry.Add<T>()`).

#include "engine/core/fwd.h"

/// Put right after a component class's first `public:`. Names the type for scene files (the class
/// name, written once) and declares `Bind`. BaseClass is the registered base (Component for most).
#define CR_COMPONENT(Class, BaseClass)             \
  using Self = Class;                              \
  using BindBase = BaseClass;                      \
  static constexpr const char* kTypeName = #Class; \
  static void Bind(::cr::TypeBuilder<Class>& type)

/// The same for a plain struct that scene files fill field by field.
#define CR_STRUCT(Struct)                           \
  using Self = Struct;                              \
  static constexpr const char* kTypeName = #Struct; \
  static void Bind(::cr::StructBuilder<Struct>& type)
