#pragma once
// The world: every object of the loaded scene and the persistent ones, the frame loop, time, input,
// scheduled calls, routines, subsystems and scene loading.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/System.h"

namespace vt {

struct TimeState {
  double time = 0;            // game time at frame start
  double fixedTime = 0;       // time of the current fixed step
  float deltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float smoothDeltaTime = 1.0f / 60.0f;
  long frameCount = 0;
  double realtime = 0;
  int captureFramerate = 0;
  bool inFixed = false;
  double accumulator = 0;
  int maxFixedSteps = 8;
};

/// A scene being loaded in the background; it activates when `allowActivation` is true.
class SceneLoad {
 public:
  /// 0 at first, 0.9 while held back, 1 once active.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class World;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  long startedFrame = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the game code runs in (the most recently created one still alive).
  static World& current();
  /// True while any world is alive.
  static bool hasCurrent();

  // --- objects ---
  /// Creates an active object at the origin, under `parent` if given.
  Object* createObject(const std::string& name, Object* parent = nullptr);
  /// Destroys an object (with its children) at the end of this frame.
  void destroy(Object* o);
  /// Destroys a component at the end of this frame.
  void destroy(Component* c);
  /// Destroys an object now: handles read empty at once, memory goes at the end of the frame.
  void destroyNow(Object* o);
  /// Destroys a component now.
  void destroyNow(Component* c);
  /// Marks a root object (and so its tree) to survive scene loads.
  void markPersistent(Object* o);
  /// Active object with that name in any loaded scene (persistent ones included), or nullptr.
  Object* find(std::string_view name) const;
  /// First active object with that tag.
  Object* findWithTag(std::string_view tag) const;
  /// Every active object with that tag.
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// Root objects in creation order (persistent ones included).
  std::vector<Object*> roots() const;
  /// Every component of type T on objects of the world (inactive ones too unless asked).
  template <class T>
  std::vector<T*> findComponents(bool activeOnly = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (!c->destroyed_ && (!activeOnly || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// First such component, or nullptr.
  template <class T>
  T* findComponent(bool activeOnly = false) const {
    for (Component* c : components_)
      if (!c->destroyed_ && (!activeOnly || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  /// Objects the world holds (ones destroyed this frame included until the frame ends).
  size_t objectCount() const { return objects_.size(); }

  // --- building: awake is held back until a build ends, so builders can set fields first ---
  /// Starts a build; builds nest, and awake waits for the outermost endBuild.
  void beginBuild();
  /// Ends a build; the outermost one runs awake and onEnable on what was built.
  void endBuild();
  /// Copies an object tree with its components and field values; awake runs when the copy is complete.
  Object* instantiate(Object* original, Object* parent = nullptr);

  // --- frame loop ---
  /// Runs one frame that advanced `realDeltaSeconds` of real time (ignored when a capture rate is set).
  void frame(float realDeltaSeconds);
  /// The clocks the frame loop advances (seconds).
  TimeState& timeState() { return time_; }
  /// The clocks the frame loop advances (seconds).
  const TimeState& timeState() const { return time_; }
  /// The input a backend writes and the frame loop latches.
  InputState& input() { return input_; }
  /// View size in pixels (set by the renderer).
  Vec2 screenSize() const { return screen_; }
  /// Sets the view size in pixels.
  void setScreenSize(Vec2 s) { screen_ = s; }
  /// Ask the frame loop to stop (the app's main loop reads this).
  void requestQuit() { quit_ = true; }
  /// True once requestQuit() was called.
  bool quitRequested() const { return quit_; }

  // --- subsystems ---
  /// The subsystem of type T, or nullptr when not installed.
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  /// The subsystem of type T, created on first use.
  template <class T>
  T& ensureSystem() {
    if (T* s = system<T>()) return *s;
    auto p = std::make_unique<T>(*this);
    T* raw = p.get();
    addSystem(std::type_index(typeid(T)), std::move(p));
    return *raw;
  }
  /// Adds a subsystem that was built elsewhere.
  template <class T>
  T& installSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    addSystem(std::type_index(typeid(T)), std::move(s));
    return *raw;
  }

  // --- scenes ---
  /// Name of the active scene.
  const std::string& sceneName() const { return sceneName_; }
  /// Replaces the scene at the end of this frame (persistent objects stay). False if no such scene.
  bool loadScene(const std::string& name);
  /// Starts loading a scene in the background; keep the handle to hold or allow activation.
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  /// Builds a scene at once, replacing the current one (used at start and by tests).
  bool loadSceneNow(const std::string& name);

  // --- internals used by Object, Component and Routine ---
  /// Runs `fn` after `after` seconds of game time, then every `every` seconds when above 0.
  void scheduleCall(Component* c, const std::string& name, double after, double every, std::function<void()> fn);
  /// Cancels the component's calls of that name (every call when name is null).
  void cancelCalls(const Component* c, const std::string* name);
  /// True when the component has a pending call of that name.
  bool hasCall(const Component* c, const std::string& name) const;
  /// Starts a routine for the component; false when its object is inactive.
  bool startRoutine(Component* c, const std::string& name, Routine r);
  /// Stops the component's routines of that name (every one when name is null).
  void stopRoutines(const Component* c, const std::string* name);
  /// True while the component has a routine of that name running.
  bool routineRunning(const Component* c, const std::string& name) const;
  /// Object::addComponent: lists the component and runs awake unless a build holds it.
  void componentAttached(Component* c);
  /// Object::setActive: runs onEnable / onDisable down the tree.
  void activationChanged(Object* o, bool nowActive);
  /// Component::setEnabled: runs onEnable / onDisable.
  void enableChanged(Component* c);
  /// A new object id, unique within the run.
  uint64_t nextObjectId() { return ++objectIds_; }

 private:
  struct Call {
    Ref<Component> owner;
    const Component* key;
    std::string name;
    double every;
    std::shared_ptr<const std::function<void()>> fn;  // shared, so a repeating call re-queues without copying it
  };
  struct RunningRoutine {
    Ref<Component> owner;
    const Component* key;
    std::string name;
    std::unique_ptr<Routine> routine;
    bool stopped = false;
  };

  void addSystem(std::type_index t, std::unique_ptr<System> s);
  void runPendingStarts();
  void runFixedSteps();
  void runRoutines();
  void runScheduledCalls();
  void flushDestroys();
  void doDestroy(Object* o);
  void doDestroy(Component* c);
  void awakeAndEnable(Object* o);
  void callEnable(Component* c);
  void callDisable(Component* c);
  void replaceScene(const std::string& name);
  void compactLists();
  template <class F>
  void forEachLive(F&& f);
  template <class F>
  void forEachSystem(F&& f) {
    auto order = stageOrder_;
    if (order)
      for (System* s : *order) f(*s);
  }

  std::vector<std::shared_ptr<Object>> objects_;  // creation order
  std::vector<Component*> components_;            // creation order
  std::vector<Component*> snapshot_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<std::shared_ptr<Component>> componentGraveyard_;
  std::vector<Ref<Object>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<Ref<Object>> buildQueue_;
  int buildDepth_ = 0;
  bool listsDirty_ = false;

  std::multimap<std::pair<double, uint64_t>, Call> calls_;
  uint64_t callSeq_ = 0;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;

  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::type_index, System*> systemIndex_;
  // The stage order, replaced whole when a system is added: a stage walks the list it started with, so a system
  // made during a stage (a component's awake inside a contact callback) joins from the next stage on.
  std::shared_ptr<const std::vector<System*>> stageOrder_;

  TimeState time_;
  InputState input_;
  Vec2 screen_{1280, 720};
  bool quit_ = false;
  uint64_t objectIds_ = 0;
  uint64_t componentOrder_ = 0;

  std::string sceneName_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoad> asyncLoad_;
  World* previous_ = nullptr;
};

/// Shorthands for the current world.
inline Object* find(std::string_view name) { return World::current().find(name); }
/// Creates an object in the current world.
inline Object* createObject(const std::string& name, Object* parent = nullptr) {
  return World::current().createObject(name, parent);
}
/// Destroys an object of the current world at the end of the frame.
inline void destroy(Object* o) { World::current().destroy(o); }
/// Destroys a component of the current world at the end of the frame.
inline void destroy(Component* c) { World::current().destroy(c); }

}  // namespace vt
