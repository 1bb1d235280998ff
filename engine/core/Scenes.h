#pragma once
// Registries of scene builders (by scene name) and prefab builders (by resource path), and text resources.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class World;
class Object;

using SceneBuilder = std::function<void(World&)>;
using PrefabBuilder = std::function<Object*(World&)>;

class Scenes {
 public:
  /// Registers (or replaces) the builder of a scene.
  static void add(const std::string& name, SceneBuilder b);
  /// The builder of a scene, or nullptr.
  static const SceneBuilder* get(const std::string& name);
  /// Every registered scene name, sorted.
  static std::vector<std::string> names();
};

class Prefabs {
 public:
  /// Registers (or replaces) the builder behind a resource path ("missions/cogPuzzle/prefab/X").
  static void add(const std::string& path, PrefabBuilder b);
  /// True when a prefab is registered under that path.
  static bool has(const std::string& path);
  /// Builds a fresh copy of the prefab as an object tree (root named as the builder names it, plus "(Clone)"),
  /// under `parent` when given; awake runs once the tree is complete. Logs and returns nullptr for unknown paths.
  static Object* instantiate(const std::string& path, Object* parent = nullptr);
};

class Resources {
 public:
  /// Folders searched for text resources, first match wins (the source tree's resources/ by default).
  static void setRoots(std::vector<std::string> roots);
  /// The folders searched, in order.
  static const std::vector<std::string>& roots();
  /// Text of the resource at `path` (no extension; any extension matches), or nothing when absent.
  static std::optional<std::string> text(const std::string& path);
  /// Full file path of the resource at `path` (no extension), or nothing.
  static std::optional<std::string> filePath(const std::string& path);
};

}  // namespace vt
