#pragma once
// A component's link to its simulation record. Copying a component (instantiate) must not share the record,
// so a copied link starts empty.

namespace vt::detail {

template <class T>
struct Link {
  T* ptr = nullptr;
  Link() = default;
  Link(const Link&) {}
  Link& operator=(const Link&) { return *this; }
};

}  // namespace vt::detail
