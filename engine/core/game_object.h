#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace cr {

class Component;
class Scene;
class TypeInfo;

/// A named, tagged object in a scene with a Transform and components.
class GameObject : public Object {
 public:
  /// Makes a live object in the active scene (or `scene` when given).
  static GameObject& Create(std::string name, Scene* scene = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// Physics layer index (see Layers).
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view other) const { return tag == other; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *component;
    Attach(std::move(component), HookMaskOf<T>(), FindType<T>());
    return ref;
  }
  /// Adds a component of a registered type by its TypeInfo.
  Component& AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  /// This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitHierarchy(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) found.push_back(t);
      return false;
    });
    return found;
  }
  /// This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the registered method `method` on every component that has it, at once; no receiver
  /// is required. Inactive objects receive nothing.
  void SendMessage(std::string_view method, const std::any& argument = {}) const;

  /// Runs `hook` on each enabled component of an active object, catching errors (used by engine
  /// modules to deliver trigger, contact and visibility hooks).
  template <class F>
  void ForEachActiveComponent(std::string_view hook, F&& call) {
    if (!activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (IsCallable(*c)) GuardedCall(*c, hook, [&] { call(*c); });
    }
  }

  // --- lookups over every loaded scene (active objects only) --------------------------------------
  /// By name, or by a "/"-separated path from a root object.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Runtime;
  friend class Transform;
  friend class SceneBuilder;
  friend class Component;
  explicit GameObject(std::string objectName);

  template <class T>
  static const TypeInfo* FindType();
  static const TypeInfo* FindTypeByIndex(const std::type_info& info);
  void Attach(std::unique_ptr<Component> component, std::uint32_t hooks, const TypeInfo* type);
  static bool IsCallable(const Component& component);
  template <class F>
  void VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (visit(*this)) return;
    VisitChildren(includeInactive, [&](const GameObject& o) { return visit(o); });
  }
  void VisitChildren(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;  // false while a loader builds it: no lifecycle calls yet
};

template <class T>
const TypeInfo* GameObject::FindType() {
  return FindTypeByIndex(typeid(T));
}

}  // namespace cr
