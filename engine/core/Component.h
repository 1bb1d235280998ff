#pragma once
// Components: behaviour attached to an object, called by the engine's frame loop.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Routine.h"

namespace vt {

class Object;
class World;
class Collider;
struct Collision;
class JsonLine;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  /// Copies field values only (used by instantiate); lifecycle state starts fresh.
  Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_), operations_(o.operations_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  /// The object this component is on (always set once added).
  Object* object() const { return object_; }
  /// The world of the component's object.
  World& world() const;
  /// The component's own enabled flag.
  bool enabled() const { return enabled_; }
  /// Enables or disables the component: onEnable / onDisable when the object is active.
  void setEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// True once the component has been destroyed (handles then read empty).
  bool isDestroyed() const { return destroyed_; }

  // --- hooks, all optional ---
  /// Once, the first time the component's object is active (held back while a build is open).
  virtual void awake() {}
  /// Each time the component becomes active and enabled.
  virtual void onEnable() {}
  /// Once, before the component's first update.
  virtual void start() {}
  /// Every frame.
  virtual void update() {}
  /// Every fixed step (Time::fixedDeltaTime() seconds), before physics.
  virtual void fixedUpdate() {}
  /// Every frame, after every update.
  virtual void lateUpdate() {}
  /// Each time the component stops being active and enabled.
  virtual void onDisable() {}
  /// Once, when the component or its object is destroyed.
  virtual void onDestroy() {}
  /// When a collider starts to overlap a trigger of this object.
  virtual void onTriggerEnter(Collider&) {}
  /// When a collider stops overlapping a trigger of this object.
  virtual void onTriggerExit(Collider&) {}
  /// When this object's body starts touching another.
  virtual void onCollisionEnter(const Collision&) {}
  /// After the animators, for a layer with an IK pass: set hand goals here.
  virtual void onAnimatorIK(int /*layer*/) {}
  /// Adds this component's state to an automation `dump` line.
  virtual void describe(JsonLine&) const {}
  /// After instantiate copied a tree: re-point handles at the copies (`map` gives the copy of an original object).
  virtual void remapReferences(const std::function<Object*(Object*)>& /*map*/) {}

  // --- scheduled calls by operation name (game seconds) ---
  /// Names an operation so it can be scheduled by name.
  template <class T>
  void defineOperation(const std::string& name, void (T::*fn)()) {
    operations_[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
  }
  /// Runs the named operation once after `after` seconds.
  void call(const std::string& name, float after);
  /// Runs the named operation after `after` seconds, then every `every` seconds.
  void callRepeating(const std::string& name, float after, float every);
  /// Runs `fn` once after `after` seconds, scheduled under `name`.
  void call(const std::string& name, float after, std::function<void()> fn);
  /// Cancels every pending call of that name on this component.
  void cancel(const std::string& name);
  /// Cancels every pending call on this component.
  void cancelAll();
  /// True when a call of that name is pending on this component.
  bool isScheduled(const std::string& name) const;
  /// Runs the named operation now; false when there is none of that name.
  bool runOperation(const std::string& name);

  // --- routines ---
  /// Starts a routine under a name; it runs at once up to its first wait. Not started on an inactive object.
  bool startRoutine(const std::string& name, Routine r);
  /// Stops every routine of that name on this component.
  void stopRoutine(const std::string& name);
  /// Stops every routine on this component.
  void stopAllRoutines();
  /// True while a routine of that name runs on this component.
  bool isRoutineRunning(const std::string& name) const;

  /// The weak handle Ref is built from.
  std::weak_ptr<Component> selfHandle() { return weak_from_this(); }

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool destroyed_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  uint64_t order_ = 0;
  std::function<std::shared_ptr<Component>(const Component&)> cloner_;
  std::unordered_map<std::string, std::function<void(Component&)>> operations_;
};

}  // namespace vt
