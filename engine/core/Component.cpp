/*
 * Passes a component's enable changes, scheduled calls and routines to the world of its object,
 * with the component itself as the key. Names of operations are looked up in the component's own
 * table, while the world holds the pending calls and routines. world() reaches through the object,
 * so it needs one attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vt {

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
  // A destroyed component keeps its flag, and an unchanged flag is not reported to the world.
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  if (object_) world().enableChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::call(const std::string& name, float after) {
  // Checked when scheduling, so a misspelled name shows in the log at once.
  if (!operations_.count(name)) {
    logf("call: \"{}\" has no operation \"{}\"", object_ ? object_->name() : "?", name);
    return;
  }
  world().scheduleCall(this, name, after, 0, nullptr);
}

void Component::callRepeating(const std::string& name, float after, float every) {
  if (!operations_.count(name)) {
    logf("callRepeating: \"{}\" has no operation \"{}\"", object_ ? object_->name() : "?", name);
    return;
  }
  if (every <= 0) {
    // An interval of -1, for example, becomes 0, the value call() passes for a single run.
    logf("callRepeating: \"{}\" every {} s is not positive; called once", name, every);
    every = 0;
  }
  world().scheduleCall(this, name, after, every, nullptr);
}

void Component::call(const std::string& name, float after, std::function<void()> fn) {
  // No table lookup, since `fn` brings its own code; the name serves cancel() and isScheduled().
  world().scheduleCall(this, name, after, 0, std::move(fn));
}

void Component::cancel(const std::string& name) {
  if (object_) world().cancelCalls(this, &name);
}
void Component::cancelAll() {
  // A null name stands for every name.
  if (object_) world().cancelCalls(this, nullptr);
}
bool Component::isScheduled(const std::string& name) const { return object_ && world().hasCall(this, name); }

bool Component::runOperation(const std::string& name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return false;
  auto fn = it->second;  // the operation may redefine itself
  fn(*this);
  return true;
}

bool Component::startRoutine(const std::string& name, Routine r) {
  if (!object_) return false;
  return world().startRoutine(this, name, std::move(r));
}
void Component::stopRoutine(const std::string& name) {
  if (object_) world().stopRoutines(this, &name);
}
void Component::stopAllRoutines() {
  if (object_) world().stopRoutines(this, nullptr);
}
bool Component::isRoutineRunning(const std::string& name) const {
  return object_ && world().routineRunning(this, name);
}

}  // namespace vt
