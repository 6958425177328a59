#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The components of one kind that are active and enabled, in the order they became so: what the
// drawing, the cameras and the point queries walk instead of every component of every scene.
template <class T>
class EnabledList {
 public:
  static const std::vector<T*>& items() { return list(); }
  static void Add(T* component) { list().push_back(component); }
  static void Remove(T* component) { std::erase(list(), component); }

 private:
  static std::vector<T*>& list() {
    static std::vector<T*> components;
    return components;
  }
};

}  // namespace engine
