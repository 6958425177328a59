#include "engine/material.h"

#include <algorithm>

namespace engine {
namespace {
template <class List>  // const or not
auto FindIn(List& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
}
}  // namespace

void Material::SetFloat(std::string_view name, float value) {
  auto it = FindIn(floats_, name);
  if (it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace_back(std::string(name), value);
  }
}

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = FindIn(floats_, name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
  auto it = FindIn(colors_, name);
  if (it != colors_.end()) {
    it->second = value;
  } else {
    colors_.emplace_back(std::string(name), value);
  }
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  auto it = FindIn(colors_, name);
  return it == colors_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view name) const {
  return FindIn(floats_, name) != floats_.end() || FindIn(colors_, name) != colors_.end();
}

}  // namespace engine
