#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform in a tree, and components in order.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vt {

class World;

enum class Space { Self, World };

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  /// The world the object lives in.
  World& world() const { return *world_; }
  /// Stable id, unique within a run.
  uint64_t id() const { return id_; }

  /// The object's name.
  const std::string& name() const { return name_; }
  /// Renames the object.
  void setName(std::string n) { name_ = std::move(n); }
  /// The object's tag (empty when untagged).
  const std::string& tag() const { return tag_; }
  /// Sets the tag findWithTag looks for.
  void setTag(std::string t) { tag_ = std::move(t); }
  /// Layer 0-31.
  int layer() const { return layer_; }
  /// Sets the layer (clamped to 0-31).
  void setLayer(int l);

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// True when this object and all its ancestors are active.
  bool activeInHierarchy() const;
  /// Activates or deactivates the object; components get onEnable / onDisable, routines stop on deactivation.
  void setActive(bool on);
  /// True once the object has been destroyed (handles then read empty).
  bool isDestroyed() const { return destroyed_; }
  /// True for objects that survive scene loads.
  bool persistent() const;

  // --- hierarchy ---
  /// The parent, or nullptr for a root object.
  Object* parent() const { return parent_; }
  /// Re-parents; keeps the world pose unless `worldPositionStays` is false (then keeps the local pose).
  void setParent(Object* newParent, bool worldPositionStays = true);
  /// Direct children in sibling order.
  const std::vector<Object*>& children() const { return children_; }
  /// Number of direct children.
  size_t childCount() const { return children_.size(); }
  /// The i-th direct child, or nullptr past the end.
  Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// Descendant by path "a/b/c" (inactive ones included), or nullptr.
  Object* find(std::string_view path) const;
  /// The topmost ancestor (this when it has no parent).
  Object* root();
  /// Index among the parent's children.
  int siblingIndex() const;
  /// Moves this object to position `i` among its siblings.
  void setSiblingIndex(int i);
  /// True when `o` is this object or one of its ancestors.
  bool isChildOf(const Object* o) const;

  // --- transform (metres, degrees) ---
  /// Position relative to the parent, metres.
  Vec3 localPosition() const { return localPosition_; }
  /// Sets the position relative to the parent, metres.
  void setLocalPosition(const Vec3& p);
  /// Rotation relative to the parent.
  Quat localRotation() const { return localRotation_; }
  /// Sets the rotation relative to the parent (normalised).
  void setLocalRotation(const Quat& q);
  /// Scale factors relative to the parent.
  Vec3 localScale() const { return localScale_; }
  /// Sets the scale factors relative to the parent.
  void setLocalScale(const Vec3& s);
  /// Local Euler angles in degrees.
  Vec3 localEulerAngles() const;
  /// Sets the local rotation from Euler angles in degrees.
  void setLocalEulerAngles(const Vec3& e);
  /// World position, metres.
  Vec3 position() const;
  /// Moves the object to a world position, metres.
  void setPosition(const Vec3& p);
  /// World rotation.
  Quat rotation() const;
  /// Turns the object to a world rotation.
  void setRotation(const Quat& q);
  /// World rotation as Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  /// Sets the world rotation from Euler angles in degrees.
  void setEulerAngles(const Vec3& e);
  /// Sets world position and rotation together.
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  /// World scale, ignoring shear.
  Vec3 lossyScale() const;
  /// The object's +z axis in world space (unit).
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  /// The object's +x axis in world space (unit).
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  /// The object's +y axis in world space (unit).
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  /// Turns the object so forward points along `f`.
  void setForward(const Vec3& f);
  /// Matrix from the object's local space to world space.
  const Mat4& localToWorld() const;
  /// Matrix from world space to the object's local space.
  Mat4 worldToLocal() const;
  /// A local point in world space (metres).
  Vec3 transformPoint(const Vec3& p) const;
  /// A world point in the object's local space.
  Vec3 inverseTransformPoint(const Vec3& p) const;
  /// A local direction in world space (rotation only, length kept).
  Vec3 transformDirection(const Vec3& d) const;
  /// A world direction in local space (rotation only, length kept).
  Vec3 inverseTransformDirection(const Vec3& d) const;
  /// Moves by `d` (metres) in the given axes.
  void translate(const Vec3& d, Space space = Space::Self);
  /// Rotates by Euler angles (degrees) in the given axes.
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  /// Rotates by `degrees` about `axis` in the given axes.
  void rotate(const Vec3& axis, float degrees, Space space);
  /// Rotates about a world axis through a world point.
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  /// Turns forward toward a world point, with `worldUp` as up.
  void lookAt(const Vec3& target, const Vec3& worldUp = {0, 1, 0});
  /// Turns forward toward another object's position.
  void lookAt(const Object& target, const Vec3& worldUp = {0, 1, 0}) { lookAt(target.position(), worldUp); }

  // --- components ---
  /// Adds a component built from `args`; awake and onEnable run at once unless a build is in progress.
  template <class T, class... A>
  T* addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    c->cloner_ = [](const Component& src) -> std::shared_ptr<Component> {
      return std::make_shared<T>(static_cast<const T&>(src));
    };
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  /// The first component of type T on this object, or nullptr.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// All components of type T on this object.
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// The first T on this object or its descendants (depth first), active ones only unless asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Object* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and its descendants, active ones only unless asked.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The first T on this object or its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// Every component on the object, in the order added.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// The weak handle Ref is built from.
  std::weak_ptr<Object> selfHandle() { return weak_from_this(); }

 private:
  friend class World;
  friend class Component;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  void attach(std::shared_ptr<Component> c);
  void markDirty();
  void propagateActive(bool becameActive);
  const Mat4& parentMatrix() const;

  World* world_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_matrix_{1};
  mutable bool dirty_ = true;
};

}  // namespace vt
