#pragma once
// Routines: C++20 coroutines that advance one step per frame.
//   Routine fade() { while (a < 1) { a += Time::deltaTime(); co_await nextFrame(); } }
// A started routine runs at once up to its first wait.
#include <coroutine>
#include <functional>
#include <memory>

namespace vt {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, Seconds, Until, Child };
  struct promise_type {
    WaitKind wait = WaitKind::None;
    long waitFrame = 0;
    double waitUntil = 0;
    std::function<bool()> predicate;
    std::unique_ptr<Routine> child;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// True when the coroutine has run to its end (or holds nothing).
  bool done() const { return !h_ || h_.done(); }
  /// Runs the routine until its next wait, if its current wait is over. Returns done().
  bool step();
  /// Runs from the start to the first wait.
  void begin();

  /// Awaiting a routine runs it as a sub-step: the caller resumes when it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  bool waitOver();
  Handle h_{};
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the next frame's routine stage.
inline NextFrame nextFrame() { return {}; }
/// Waits until at least `s` seconds of game time have passed.
inline WaitSeconds seconds(float s) { return {s}; }
/// Waits until `pred` returns true (checked once per frame).
inline WaitUntil until(std::function<bool()> pred) { return {std::move(pred)}; }

}  // namespace vt
