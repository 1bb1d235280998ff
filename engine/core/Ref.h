#pragma once
// Weak handles to objects and components: a destroyed target reads as empty, so "if it still exists" is a
// plain test.
#include <memory>

namespace vt {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// A handle to `p` (which must be owned by the engine) or an empty one for nullptr.
  Ref(T* p) {
    if (p) ptr_ = std::static_pointer_cast<T>(p->selfHandle().lock());
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.weak()) {}

  /// The target, or nullptr once it is destroyed.
  T* get() const {
    auto s = ptr_.lock();
    return (s && !s->isDestroyed()) ? s.get() : nullptr;
  }
  /// The target; only valid while alive().
  T* operator->() const { return get(); }
  /// The target; only valid while alive().
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the handle points at a target that still exists.
  bool alive() const { return get() != nullptr; }
  /// Empties the handle.
  void reset() { ptr_.reset(); }
  /// The underlying weak pointer (for converting handles).
  const std::weak_ptr<T>& weak() const { return ptr_; }

  /// Same target (two empty handles are equal).
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  /// Points at `p` (an empty handle equals nullptr).
  bool operator==(const T* p) const { return get() == p; }
  /// True when the target is gone or was never set.
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace vt
