#pragma once
// Forward declarations of the core's types, for headers that only pass them around.

namespace cr {

class Object;
class GameObject;
class Transform;
class Component;
class Runtime;
class RuntimeModule;
class Scene;
class TypeRegistry;
class TypeInfo;
struct FieldInfo;
struct MethodInfo;
struct StructInfo;
struct MethodBinding;
class Routine;
struct Guides;
template <class T>
class ObjectRef;
template <class T>
class TypeBuilder;
template <class S>
class StructBuilder;

}  // namespace cr
