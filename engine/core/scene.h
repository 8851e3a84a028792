#pragma once
#include <memory>
#include <string>
#include <vector>

namespace cr {

class GameObject;

/// A loaded scene: its name and the objects it owns, in creation order.
class Scene {
 public:
  explicit Scene(std::string sceneName);
  ~Scene();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Root objects (no parent), in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class Runtime;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace cr
