/*
 * Keeps tables from names to builders for scenes and prefabs, and reads text resources from a list
 * of root folders. World looks up scene builders when it replaces a scene, while prefab builders
 * run here inside a World build, so awake waits until the new tree has its final name and parent.
 * Text reads first resolve a path to a file, root by root, then load the file whole.
 */
#include "engine/core/Scenes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

#ifndef VOIDTREK_RESOURCE_DIR
#define VOIDTREK_RESOURCE_DIR "resources"
#endif

namespace vt {
namespace {
// A function-local static is created on first call, so a registration made by another file's
// static initializer still finds the map ready.
std::map<std::string, SceneBuilder>& sceneMap() {
  static std::map<std::string, SceneBuilder> m;
  return m;
}
std::map<std::string, PrefabBuilder>& prefabMap() {
  static std::map<std::string, PrefabBuilder> m;
  return m;
}
std::vector<std::string>& rootList() {
  static std::vector<std::string> r{VOIDTREK_RESOURCE_DIR};
  return r;
}
}  // namespace

void Scenes::add(const std::string& name, SceneBuilder b) { sceneMap()[name] = std::move(b); }
const SceneBuilder* Scenes::get(const std::string& name) {
  auto it = sceneMap().find(name);
  return it == sceneMap().end() ? nullptr : &it->second;
}
std::vector<std::string> Scenes::names() {
  std::vector<std::string> out;
  for (auto& [k, v] : sceneMap()) out.push_back(k);
  return out;
}

void Prefabs::add(const std::string& path, PrefabBuilder b) { prefabMap()[path] = std::move(b); }
bool Prefabs::has(const std::string& path) { return prefabMap().count(path) > 0; }

Object* Prefabs::instantiate(const std::string& path, Object* parent) {
  auto it = prefabMap().find(path);
  if (it == prefabMap().end()) {
    logf("no prefab at resource path \"{}\"", path);
    return nullptr;
  }
  World& w = World::current();
  w.beginBuild();
  Object* root = it->second(w);
  if (root) {
    root->setName(root->name() + "(Clone)");
    if (parent) root->setParent(parent, false);
  }
  w.endBuild();
  return root;
}

void Resources::setRoots(std::vector<std::string> roots) { rootList() = std::move(roots); }
const std::vector<std::string>& Resources::roots() { return rootList(); }

std::optional<std::string> Resources::filePath(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return std::nullopt;
  for (const auto& root : rootList()) {
    fs::path full = fs::path(root) / path;
    std::error_code ec;
    fs::path dir = full.parent_path();
    // A root without this folder is skipped, so later roots can still supply the resource.
    if (!fs::is_directory(dir, ec)) continue;
    std::string stem = full.filename().string();
    std::vector<fs::path> matches;
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().stem().string() == stem) matches.push_back(e.path());
    // The stem test misses a path that carries its extension: "note.txt" is compared with the stem
    // "note". The exact file is accepted here.
    if (fs::is_regular_file(full, ec)) matches.push_back(full);
    if (!matches.empty()) {
      // Directory iteration order is unspecified, so sorting makes the choice repeatable: with
      // note.json and note.txt present, "note" gives note.json.
      std::sort(matches.begin(), matches.end());
      return matches.front().string();
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::text(const std::string& path) {
  auto file = filePath(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    logf("resource \"{}\" could not be read ({})", path, *file);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace vt
