/*
 * Keeps floats and colours in two lists of name and value pairs, searched linearly from the front.
 * Put overwrites a name it finds, so a name occurs at most once per list, though it may stand in
 * both.
 */
#include "engine/material.h"

#include <algorithm>

namespace engine {
namespace {
// Deducing the constness lets Put write through the iterator while Take, on a const list, can only
// read.
template <class List>  // const or not
auto FindIn(List& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
}

template <class T>
void Put(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
  if (auto it = FindIn(list, name); it != list.end()) {
    it->second = value;
  } else {
    list.emplace_back(std::string(name), value);
  }
}

template <class T>
T Take(const std::vector<std::pair<std::string, T>>& list, std::string_view name, T fallback) {
  // A missing name yields the fallback and is not added, so reading never changes what HasProperty
  // reports.
  auto it = FindIn(list, name);
  return it == list.end() ? fallback : it->second;
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
float Material::GetFloat(std::string_view name, float fallback) const { return Take(floats_, name, fallback); }
void Material::SetColor(std::string_view name, Color value) { Put(colors_, name, value); }
Color Material::GetColor(std::string_view name, Color fallback) const { return Take(colors_, name, fallback); }

bool Material::HasProperty(std::string_view name) const {
  return FindIn(floats_, name) != floats_.end() || FindIn(colors_, name) != colors_.end();
}

}  // namespace engine
