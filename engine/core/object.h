#pragma once
#include <memory>
#include <string>

namespace cr {

/// Base of everything a scene holds (game objects and components). Its life token lets
/// `ObjectRef` notice when the object is gone, so references never dangle.
class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The token that expires when this object is freed.
  const std::shared_ptr<const void>& Life() const { return life_; }
  /// True from the moment Destroy() was asked for this object (it is freed at the end of the frame).
  bool IsDestroying() const { return destroying_; }

 private:
  friend class Runtime;
  friend class GameObject;
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
  bool destroying_ = false;
};

/// A non-owning reference to a scene object or component that reads as null once the target is freed.
template <class T>
class ObjectRef {
 public:
  using element_type = T;

  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* target) { Reset(target); }
  ObjectRef(T& target) { Reset(&target); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      life_ = target->Life();
    } else {
      life_.reset();
    }
  }
  T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace cr
