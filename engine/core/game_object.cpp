/*
 * Creates game objects, attaches components to them, and finds objects, components and methods by
 * name or tag. Create registers a new object with the runtime and then makes it live. Once live_
 * is set, attaching a component or switching the active flag is reported to the runtime; before
 * that only the object's own state changes. Lookups across objects go through the runtime's
 * VisitObjects and test activeInHierarchy_, so an inactive ancestor hides an object too.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace cr {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  // Children were freed first by the runtime; only detach from a parent that still exists.
  if (transform_.parent_) std::erase(transform_.parent_->children_, &transform_);
  // A child still listed here outlives this object, so it becomes a root instead of keeping a
  // pointer to a freed parent.
  for (Transform* child : transform_.children_) {
    child->parent_ = nullptr;
    child->Moved();
  }
}

GameObject& GameObject::Create(std::string name, Scene* scene) {
  Runtime& runtime = Runtime::Current();
  auto* object = new GameObject(std::move(name));
  runtime.Register(*object, scene ? *scene : runtime.DefaultScene());
  runtime.GoLive({object});
  return *object;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (live_) Runtime::Current().ActivationChanged(*this);
}

const TypeInfo* GameObject::FindTypeByIndex(const std::type_info& info) { return TypeRegistry::Current().Find(info); }

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks, const TypeInfo* type) {
  Component& c = *component;
  c.gameObject_ = this;
  c.hooks_ = hooks;
  if (!c.type_) c.type_ = type;
  components_.push_back(std::move(component));
  if (live_) Runtime::Current().ComponentActivation(c);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  std::unique_ptr<Component> component = type.Create();
  Component& ref = *component;
  // ref was taken before the move empties the pointer; passing its own hooks_ back keeps the mask
  // it already has.
  Attach(std::move(component), ref.hooks_, &type);
  return ref;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::Current().Find(typeName);
  if (!wanted) return nullptr;
  for (const auto& c : components_)
    if (c->type_ && c->type_->IsA(*wanted)) return c.get();
  return nullptr;
}

bool GameObject::IsCallable(const Component& component) { return component.enabled_ && component.created_; }

void GameObject::SendMessage(std::string_view method, const std::any& argument) const {
  if (!activeInHierarchy_) return;
  // Indexed, with size() read again on each pass, because a called method may add a component and
  // reallocate the vector; one added that way is reached too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    const MethodInfo* info = c.type_ ? c.type_->FindMethod(method) : nullptr;
    if (info) GuardedCall(c, method, [&] { info->call(c, argument); });
  }
}

void GameObject::VisitChildren(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  for (const Transform* child : transform_.children_) {
    const GameObject& o = child->gameObject();
    if (!includeInactive && !o.activeInHierarchy_) continue;
    if (visit(o)) return;
    bool stop = false;
    // The nested result is both stored and returned, so a match at any depth ends the loops of all
    // levels above it.
    o.VisitChildren(includeInactive, [&](const GameObject& d) { return stop = visit(d); });
    if (stop) return;
  }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const std::size_t slash = nameOrPath.find('/');
  // "Level/Door" gives the head "Level" and leaves "Door" for Transform::Find, tried only on an
  // object without a parent; with no slash, npos makes the head the whole name.
  const std::string_view head = nameOrPath.substr(0, slash);
  GameObject* found = nullptr;
  Runtime::Current().VisitObjects([&](GameObject& o) {
    if (!o.activeInHierarchy_ || o.name != head) return false;
    if (slash == std::string_view::npos) {
      found = &o;
    } else if (!o.transform_.parent_) {
      Transform* t = o.transform_.Find(nameOrPath.substr(slash + 1));
      // An inactive target leaves found null, so a later root of the same name still gets its
      // turn.
      if (t && t->gameObject().activeInHierarchy_) found = &t->gameObject();
    }
    return found != nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Runtime::Current().VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy_ && o.tag == tag) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  Runtime::Current().VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy_ && o.tag == tag) found.push_back(&o);
    return false;
  });
  return found;
}

Scene::Scene(std::string sceneName) : name_(std::move(sceneName)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  return roots;
}

}  // namespace cr
