/*
 * Drives coroutines whose promise records what they are waiting for. An awaiter stores the wait in
 * the promise and suspends; step() later tests it and resumes the coroutine once it is over. An
 * awaited routine moves into its caller's promise, so stepping the outermost one reaches the inner
 * ones.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vt {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows to learn the type; the exception stops here, so an awaiting caller carries on.
    throw;
  } catch (const std::exception& e) {
    logf("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::line("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void Routine::begin() {
  if (h_ && !h_.done()) h_.resume();
}

bool Routine::waitOver() {
  auto& p = h_.promise();
  const auto& t = World::current().timeState();
  switch (p.wait) {
    case WaitKind::None: return true;
    // A wait set in frame 10 ends at frame 11, even if step() runs again within frame 10.
    case WaitKind::Frame: return t.frameCount > p.waitFrame;
    case WaitKind::Seconds: return t.time + 1e-7 >= p.waitUntil;
    case WaitKind::Until: return p.predicate && p.predicate();
    // Testing this wait also advances the child by one step.
    case WaitKind::Child: return !p.child || p.child->step();
  }
  return true;
}

bool Routine::step() {
  if (done()) return true;
  if (!waitOver()) return false;
  auto& p = h_.promise();
  // Cleared before resuming, because the coroutine sets its next wait during resume().
  p.wait = WaitKind::None;
  p.child.reset();
  p.predicate = nullptr;
  h_.resume();
  return done();
}

bool Routine::await_suspend(Handle parent) {
  auto& p = parent.promise();
  p.child = std::make_unique<Routine>(std::move(*this));
  p.wait = WaitKind::Child;
  p.child->begin();
  if (!p.child->done()) return true;
  // The child ran to its end without waiting: the caller goes straight on.
  p.child.reset();
  p.wait = WaitKind::None;
  return false;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::Frame;
  h.promise().waitFrame = World::current().timeState().frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::Seconds;
  h.promise().waitUntil = World::current().timeState().time + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  h.promise().wait = Routine::WaitKind::Until;
  h.promise().predicate = std::move(predicate);
}

}  // namespace vt
