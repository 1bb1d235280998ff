/*
 * Owns the objects and drives their life cycle: awake and enable, start, the per-frame stages,
 * then destruction and scene replacement. Callbacks may create, disable or destroy things at
 * nearly any point, so stages walk copies or indices, and flags on components and objects record
 * what has already run. Destruction has two steps: doDestroy runs the callbacks and sets the
 * flags, and compactLists later frees the memory. Builds hold awake back until the outermost
 * endBuild, which lets scene builders, prefabs and instantiate finish a tree first.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

namespace vt {
namespace {
World* g_current = nullptr;

void collectSubtree(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (Object* c : o->children()) collectSubtree(c, out);
}
}  // namespace

// Worlds form a stack through previous_: the newest becomes current, and its destructor hands the
// role back.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
  // Walks a copy because destroy callbacks may change objects_. Systems are released last, since
  // doDestroy still reports each component to them.
  for (auto& o : std::vector<std::shared_ptr<Object>>(objects_))
    if (!o->parent() && !o->isDestroyed()) doDestroy(o.get());
  routines_.clear();
  calls_.clear();
  objects_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  components_.clear();
  stageOrder_.reset();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

// Needs a live world; hasCurrent() tells whether there is one.
World& World::current() { return *g_current; }
bool World::hasCurrent() { return g_current != nullptr; }

void World::addSystem(std::type_index t, std::unique_ptr<System> s) {
  systemIndex_[t] = s.get();
  systems_.push_back(std::move(s));
  // The stable sort keeps systems of equal order() in the sequence they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
  auto order = std::make_shared<std::vector<System*>>();
  for (auto& sys : systems_) order->push_back(sys.get());
  stageOrder_ = std::move(order);
}

// ---------------------------------------------------------------- objects

Object* World::createObject(const std::string& name, Object* parent) {
  auto o = std::make_shared<Object>(*this, name);
  Object* raw = o.get();
  objects_.push_back(std::move(o));
  if (parent) raw->setParent(parent, false);
  // The queue holds handles, so an object destroyed before the build ends is simply passed over in
  // endBuild.
  if (buildDepth_ > 0) buildQueue_.emplace_back(raw);
  return raw;
}

void World::componentAttached(Component* c) {
  c->order_ = ++componentOrder_;
  components_.push_back(c);
  Object* o = c->object();
  if (buildDepth_ > 0) {
    // The object may already be queued, which is harmless: awoken_ and enabledCalled_ stop a
    // second awake or onEnable. Queuing again matters when a component joins an object that
    // existed before the build.
    buildQueue_.emplace_back(o);
    return;
  }
  // On an inactive object nothing runs yet; activationChanged wakes the component once the object
  // becomes active.
  if (o->activeInHierarchy()) {
    c->awoken_ = true;
    c->awake();
    // Everything is tested again because awake itself may disable or destroy the component, or
    // deactivate its object.
    if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy()) callEnable(c);
  }
}

// enabledCalled_ pairs each onEnable with one onDisable. It is set before the callback, so a
// nested enable change made inside onEnable does not call it twice.
void World::callEnable(Component* c) {
  if (c->enabledCalled_ || c->destroyed_) return;
  c->enabledCalled_ = true;
  c->onEnable();
}

void World::callDisable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->onDisable();
}

// Each component gets awake and then onEnable before the next one is visited, so awake cannot
// count on later components of the same object being awake. The index loop survives growth of
// components_, which would invalidate iterators.
void World::awakeAndEnable(Object* o) {
  // Components may add components or deactivate the object while we go.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->destroyed_ || !o->activeInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy()) callEnable(c);
  }
}

void World::activationChanged(Object* root, bool nowActive) {
  std::vector<Object*> subtree;
  // The tree is gathered before any callback runs, so reparenting inside one does not disturb the
  // walk.
  collectSubtree(root, subtree);
  for (Object* o : subtree) {
    if (o->destroyed_) continue;
    if (nowActive) {
      // A child switched off by its own flag stays inactive under an active parent and is left
      // alone.
      if (!o->activeInHierarchy()) continue;
      if (buildDepth_ > 0) {
        buildQueue_.emplace_back(o);
        continue;
      }
      awakeAndEnable(o);
    } else {
      if (o->activeInHierarchy()) continue;  // re-activated by a callback meanwhile
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_) continue;
        callDisable(c);
        // Deactivating an object ends its components' routines but leaves their scheduled calls
        // queued. Disabling a single component through enableChanged does not stop its routines.
        stopRoutines(c, nullptr);
      }
    }
  }
}

void World::enableChanged(Component* c) {
  Object* o = c->object();
  // A component that has not been awake yet needs nothing here, as awakeAndEnable reads enabled_
  // when its turn comes.
  if (!o->activeInHierarchy() || !c->awoken_) return;
  if (c->enabled_)
    callEnable(c);
  else
    callDisable(c);
}

void World::beginBuild() { ++buildDepth_; }

void World::endBuild() {
  if (buildDepth_ == 0) return;
  // Only the outermost build releases the queue: with a prefab instantiated inside a scene
  // builder, depth goes 1, 2, 1, 0 and awake runs at 0.
  if (--buildDepth_ > 0) return;
  // Awake the built objects in creation order; callbacks may create more (they awake at once now).
  std::vector<Ref<Object>> queue;
  // Swapping empties the member first, so a build started by an awake callback fills a fresh queue
  // instead of the one being walked.
  queue.swap(buildQueue_);
  for (auto& r : queue)
    if (Object* o = r.get())
      if (o->activeInHierarchy()) awakeAndEnable(o);
}

void World::markPersistent(Object* o) {
  if (!o) return;
  if (o->parent()) {
    logf("only root objects can persist across scene loads; \"{}\" has a parent", o->name());
    return;
  }
  // Only the root carries the flag; replaceScene looks at roots alone, so the children survive
  // with it.
  o->persistent_ = true;
}

Object* World::find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->parent()) out.push_back(o.get());
  return out;
}

void World::destroy(Object* o) {
  // Asking twice is fine, since doDestroy ignores an object already destroyed.
  if (o && !o->destroyed_) pendingDestroyObjects_.emplace_back(o);
}
void World::destroy(Component* c) {
  if (c && !c->destroyed_) pendingDestroyComponents_.emplace_back(c);
}
void World::destroyNow(Object* o) {
  if (o) doDestroy(o);
}
void World::destroyNow(Component* c) {
  if (c) doDestroy(c);
}

void World::doDestroy(Component* c) {
  if (c->destroyed_) return;
  // onDisable comes before onDestroy, and onDestroy runs only for a component that had its awake.
  if (c->object() && c->object()->activeInHierarchy()) callDisable(c);
  if (c->awoken_) c->onDestroy();
  forEachSystem([&](System& s) { s.componentDestroyed(*c); });
  c->destroyed_ = true;
  // Done after onDestroy, so calls and routines that the handler itself started are dropped too.
  cancelCalls(c, nullptr);
  stopRoutines(c, nullptr);
  Object* o = c->object();
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // The graveyard keeps the component's memory until compactLists, because components_,
    // snapshot_ or a method still on the call stack may hold its raw pointer.
    componentGraveyard_.push_back(*it);
    list.erase(it);
  }
  listsDirty_ = true;
}

void World::doDestroy(Object* root) {
  if (root->destroyed_) return;
  std::vector<Object*> subtree;
  collectSubtree(root, subtree);
  // Disable first, then destroy, as the whole tree goes together.
  for (Object* o : subtree) {
    if (o->destroyed_ || !o->activeInHierarchy()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) callDisable(o->components_[i].get());
  }
  for (Object* o : subtree) {
    if (o->destroyed_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      if (c->awoken_) c->onDestroy();
      forEachSystem([&](System& s) { s.componentDestroyed(*c); });
      c->destroyed_ = true;
      cancelCalls(c, nullptr);
      stopRoutines(c, nullptr);
    }
  }
  // Objects are flagged only after all component handlers have run. The root is then unlinked from
  // its parent, while links inside the tree stay until compactLists.
  for (Object* o : subtree) o->destroyed_ = true;
  if (root->parent_) {
    auto& sib = root->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
    root->parent_ = nullptr;
  }
  listsDirty_ = true;
}

void World::flushDestroys() {
  // Destroy handlers may destroy more; loop until quiet.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    // The batch is moved out so handlers can queue more destroys without touching the list being
    // walked; the outer loop picks those up.
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) doDestroy(c);
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto& r : objs)
      if (Object* o = r.get()) doDestroy(o);
  }
}

void World::compactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // This must come before the graveyards are cleared, because the test reads destroyed_ through
  // raw pointers.
  components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
                    components_.end());
  // Keep destroyed objects alive until here so raw pointers held during the frame stay valid.
  for (auto& o : objects_)
    if (o->destroyed_) {
      for (auto& c : o->components_) componentGraveyard_.push_back(c);
      o->components_.clear();
      o->children_.clear();
      graveyard_.push_back(o);
    }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }), objects_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->stopped; }), routines_.end());
  // Components are released before their objects.
  componentGraveyard_.clear();
  graveyard_.clear();
}

Object* World::instantiate(Object* original, Object* parent) {
  if (!original || original->destroyed_) return nullptr;
  // The build holds awake back until every component is copied and its references are remapped.
  beginBuild();
  std::vector<std::pair<Object*, Object*>> pairs;
  auto copy = [&](auto& self, Object* src, Object* dstParent) -> Object* {
    Object* dst = createObject(src->name(), nullptr);
    dst->tag_ = src->tag_;
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    dst->localPosition_ = src->localPosition_;
    dst->localRotation_ = src->localRotation_;
    dst->localScale_ = src->localScale_;
    if (dstParent) {
      dst->parent_ = dstParent;
      dstParent->children_.push_back(dst);
    }
    pairs.emplace_back(src, dst);
    for (auto& c : src->components_) {
      // A component without a cloner is left out of the copy.
      if (c->destroyed_ || !c->cloner_) continue;
      auto clone = c->cloner_(*c);
      clone->cloner_ = c->cloner_;
      dst->attach(std::move(clone));
    }
    for (Object* ch : src->children_)
      if (!ch->destroyed_) self(self, ch, dst);
    return dst;
  };
  Object* root = copy(copy, original, nullptr);
  root->setName(original->name() + "(Clone)");
  if (parent) {
    root->setParent(parent, false);
  } else {
    // The copied local values were relative to the original's parent, so a copy without a parent
    // takes the world position and rotation instead. Scale keeps the copied local value.
    root->setPosition(original->position());
    root->setRotation(original->rotation());
  }
  // References into the copied tree move to the matching copy, and others stay as they are: a
  // pointer to the original's child becomes the new child, while one to an object elsewhere still
  // means that object. All pairs must exist first, hence the separate pass.
  auto map = [&](Object* o) -> Object* {
    for (auto& [s, d] : pairs)
      if (s == o) return d;
    return o;
  };
  for (auto& [s, d] : pairs)
    for (auto& c : d->components_) c->remapReferences(map);
  endBuild();
  return root;
}

// ---------------------------------------------------------------- scheduled calls

void World::scheduleCall(Component* c, const std::string& name, double after, double every, std::function<void()> fn) {
  // Without a function, the call runs the component's operation of that name.
  if (!fn) fn = [c, name] { c->runOperation(name); };
  double due = time_.time + std::max(0.0, after);
  // The sequence number breaks ties, so calls due at the same time run in the order they were
  // scheduled. The raw key serves only for comparison; the owner handle decides whether the call
  // may run.
  calls_.emplace(std::make_pair(due, ++callSeq_), Call{Ref<Component>(c), c, name, every, std::make_shared<const std::function<void()>>(std::move(fn))});
}

void World::cancelCalls(const Component* c, const std::string* name) {
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.key == c && (!name || it->second.name == *name))
      it = calls_.erase(it);
    else
      ++it;
  }
}

bool World::hasCall(const Component* c, const std::string& name) const {
  for (auto& [k, call] : calls_)
    if (call.key == c && call.name == name) return true;
  return false;
}

void World::runScheduledCalls() {
  uint64_t lastSeq = callSeq_;  // calls scheduled while we run wait for a later frame
  // The small tolerance lets a call run on the frame where rounding leaves its due time just above
  // the clock.
  const double now = time_.time + 1e-7;
  for (auto it = calls_.begin(); it != calls_.end() && it->first.first <= now;) {
    // Also holds back repeats re-queued below, so a repeating call runs at most once a frame. With
    // a due time of 1.0, an interval of 0.1 and the clock at 1.35, it runs once and waits at 1.1
    // for the next frame.
    if (it->first.second > lastSeq) {
      ++it;
      continue;
    }
    auto key = it->first;
    // The node itself is re-queued for a repeating call, so steady play allocates nothing here.
    auto node = calls_.extract(it);
    Call& call = node.mapped();
    if (call.owner.alive()) {
      // This copy keeps the function alive if it cancels its own call while running.
      std::shared_ptr<const std::function<void()>> fn = call.fn;
      if (call.every > 0) {
        // The next due time counts from the last due time rather than from now, so late frames
        // cause no drift. Re-queuing before the call lets the function cancel its own repeats.
        node.key() = std::make_pair(key.first + call.every, ++callSeq_);
        calls_.insert(std::move(node));
      }
      (*fn)();
    }
    // The function may have erased any entry, so the position is found again from the key instead
    // of a saved iterator.
    it = calls_.lower_bound(key);
  }
}

// ---------------------------------------------------------------- routines

bool World::startRoutine(Component* c, const std::string& name, Routine r) {
  if (!c->object() || !c->object()->activeInHierarchy()) {
    logf("routine \"{}\" not started: \"{}\" is inactive", name, c->object() ? c->object()->name() : "?");
    return false;
  }
  auto rr = std::make_unique<RunningRoutine>();
  rr->owner = Ref<Component>(c);
  rr->key = c;
  rr->name = name;
  rr->routine = std::make_unique<Routine>(std::move(r));
  // The routine is listed before it begins, so code in its first part can find or stop it. The raw
  // pointer stays good if that code starts more routines and routines_ reallocates.
  RunningRoutine* raw = rr.get();
  routines_.push_back(std::move(rr));
  raw->routine->begin();
  if (raw->routine->done()) raw->stopped = true;
  return true;
}

void World::stopRoutines(const Component* c, const std::string* name) {
  // Routines are only marked here, because this may be called from inside a running step;
  // runRoutines and compactLists erase them.
  for (auto& r : routines_)
    if (r->key == c && (!name || r->name == *name)) r->stopped = true;
}

bool World::routineRunning(const Component* c, const std::string& name) const {
  for (auto& r : routines_)
    if (!r->stopped && r->key == c && r->name == name && !r->routine->done()) return true;
  return false;
}

void World::runRoutines() {
  size_t n = routines_.size();  // routines started during this stage wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    RunningRoutine* r = routines_[i].get();
    if (r->stopped) continue;
    if (!r->owner.alive()) {
      r->stopped = true;
      continue;
    }
    if (r->routine->step()) r->stopped = true;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->stopped; }), routines_.end());
}

// ---------------------------------------------------------------- frame

void World::runPendingStarts() {
  snapshot_.assign(components_.begin(), components_.end());
  for (Component* c : snapshot_) {
    // A component that is inactive or disabled stays unstarted and is tried again on later passes.
    // Ones created by a start() are not in the snapshot and wait for the next pass.
    if (c->started_ || c->destroyed_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
}

void World::runFixedSteps() {
  time_.accumulator += time_.deltaTime;
  int steps = 0;
  const double eps = 1e-9;
  // Leftover time carries over: a 0.05 s frame from an empty accumulator runs two 0.02 s steps and
  // keeps about 0.01 s.
  while (time_.accumulator + eps >= time_.fixedDeltaTime && steps < time_.maxFixedSteps) {
    // Starts run before inFixed is set, so start() reads the frame clock. Components created
    // during a step wait for the starts before update.
    if (steps == 0) runPendingStarts();
    time_.inFixed = true;
    time_.fixedTime += time_.fixedDeltaTime;
    snapshot_.assign(components_.begin(), components_.end());
    for (Component* c : snapshot_)
      if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
    forEachSystem([&](System& s) { s.fixedStep(time_.fixedDeltaTime); });
    time_.inFixed = false;
    time_.accumulator -= time_.fixedDeltaTime;
    ++steps;
  }
  // Reached when the step limit cut the loop short. A frame of 1/3 s runs 8 steps (0.16 s),
  // leaving about 0.173 s; whole steps are dropped and about 0.013 s stays, so a slow frame does
  // not burden the next.
  if (time_.accumulator >= time_.fixedDeltaTime) time_.accumulator = std::fmod(time_.accumulator, time_.fixedDeltaTime);
}

void World::frame(float realDeltaSeconds) {
  // Makes this world current for its callbacks and puts the earlier one back at the end.
  World* prev = g_current;
  g_current = this;
  float dt = time_.captureFramerate > 0 ? 1.0f / static_cast<float>(time_.captureFramerate)
                                        : std::min(std::max(realDeltaSeconds, 0.0f), time_.maximumDeltaTime);
  // Real time takes the raw value, without the cap or the capture rate.
  time_.realtime += realDeltaSeconds;
  time_.deltaTime = dt;
  time_.time += dt;
  // Each frame contributes a fifth: one 0.1 s frame after a steady 1/60 s gives about 0.033 s.
  time_.smoothDeltaTime = time_.smoothDeltaTime * 0.8f + dt * 0.2f;
  ++time_.frameCount;

  // 1. input
  input_.sample();
  forEachSystem([&](System& s) { s.sampleInput(); });
  // 2. fixed steps with physics and contact callbacks
  runFixedSteps();
  // 3. starts, then updates in creation order
  runPendingStarts();
  // Walks the snapshot runPendingStarts just took, so components created during start or update
  // get their first update next frame.
  for (Component* c : snapshot_)
    if (c->started_ && c->isActiveAndEnabled()) c->update();
  // 4. routines  5. scheduled calls
  runRoutines();
  runScheduledCalls();
  // 6. animation and IK
  forEachSystem([&](System& s) { s.animate(dt); });
  // 7. late update
  snapshot_.assign(components_.begin(), components_.end());
  for (Component* c : snapshot_)
    if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
  // 8. render, destroys, scene change
  forEachSystem([&](System& s) { s.render(); });
  flushDestroys();
  if (asyncLoad_ && !asyncLoad_->done_) {
    // The first frame end only raises progress to 0.9; the builder runs in whole at a later frame
    // end, once activation is allowed.
    if (asyncLoad_->progress_ >= 0.9f && asyncLoad_->allowActivation) {
      auto load = asyncLoad_;
      replaceScene(load->name_);
      load->progress_ = 1.0f;
      load->done_ = true;
      // A callback in the new scene may have begun another async load, which must not be cleared.
      if (asyncLoad_ == load) asyncLoad_.reset();
    } else {
      asyncLoad_->progress_ = 0.9f;
    }
  }
  if (!pendingScene_.empty()) {
    std::string next;
    // The name is taken out first, so a loadScene made while the new scene wakes is kept for the
    // next frame end.
    next.swap(pendingScene_);
    replaceScene(next);
  }
  compactLists();
  forEachSystem([&](System& s) { s.endFrame(); });
  g_current = prev;
}

// ---------------------------------------------------------------- scenes

bool World::loadScene(const std::string& name) {
  if (!Scenes::get(name)) {
    logf("no scene named \"{}\"", name);
    return false;
  }
  // A later request in the same frame overwrites this one.
  pendingScene_ = name;
  return true;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(const std::string& name) {
  if (!Scenes::get(name)) {
    logf("no scene named \"{}\"", name);
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  load->startedFrame = time_.frameCount;
  asyncLoad_ = load;
  return load;
}

bool World::loadSceneNow(const std::string& name) {
  if (!Scenes::get(name)) {
    logf("no scene named \"{}\"", name);
    return false;
  }
  World* prev = g_current;
  g_current = this;
  replaceScene(name);
  // Old objects are freed before this returns, so raw pointers into the replaced scene end here.
  compactLists();
  g_current = prev;
  return true;
}

void World::replaceScene(const std::string& name) {
  const SceneBuilder* builder = Scenes::get(name);
  if (!builder) return;
  for (Object* r : roots())
    if (!r->persistent_) doDestroy(r);
  // Carries out destroys queued by the old scene's handlers before anything new is built.
  flushDestroys();
  compactLists();
  // Set before the build, so builders and awake callbacks read the new name. Systems hear
  // sceneLoaded only after the outermost build has woken the objects.
  sceneName_ = name;
  beginBuild();
  (*builder)(*this);
  endBuild();
  forEachSystem([&](System& s) { s.sceneLoaded(); });
}

}  // namespace vt
