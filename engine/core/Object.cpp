/*
 * Keeps a tree of objects with local position, rotation and scale, and derives world values
 * through the parent links. The world matrix is cached: changing a local value or the parent marks
 * the object and its descendants dirty, and the next localToWorld() rebuilds what is stale,
 * parents first. World-space setters convert into the parent's space and end in the local setters.
 * Changes of effective active state are reported to the World.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vt {

Object::Object(World& world, std::string name) : world_(&world), id_(world.nextObjectId()), name_(std::move(name)) {}
Object::~Object() = default;

void Object::setLayer(int l) { layer_ = std::clamp(l, 0, 31); }

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return !destroyed_;
}

bool Object::persistent() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void Object::setActive(bool on) {
  if (activeSelf_ == on || destroyed_) return;
  // Only a change in effective state is reported: under an inactive parent the flag flips, but was
  // and now are both false.
  bool was = activeInHierarchy();
  activeSelf_ = on;
  bool now = activeInHierarchy();
  if (was != now) world_->activationChanged(this, now);
}

void Object::setParent(Object* newParent, bool worldPositionStays) {
  if (newParent == parent_ || destroyed_) return;
  // isChildOf() also accepts the object itself, so self-parenting is refused too; a cycle would
  // make the loops that climb parent_ run forever.
  if (newParent && newParent->isChildOf(this)) {
    logf("cannot parent \"{}\" under its own descendant \"{}\"", name_, newParent->name_);
    return;
  }
  // The world pose must be read before parent_ changes, since these calls go through the old
  // parent chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool was = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Quat pr = parent_ ? parent_->rotation() : math::identity();
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    localRotation_ = glm::normalize(glm::inverse(pr) * wr);
    localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
    // Dividing by a parent scale near zero would give infinity or NaN, so the world factor is kept
    // instead; normally world 6 under parent 2 gives local 3.
    auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  markDirty();
  bool now = activeInHierarchy();
  if (was != now) world_->activationChanged(this, now);
}

// Walks down one name at a time, taking the first live match without trying later namesakes. Empty
// parts are skipped, so "/a//b" equals "a/b", and a path with no names gives nullptr.
Object* Object::find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (Object* c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return cur == this ? nullptr : const_cast<Object*>(cur);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

int Object::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Object::setSiblingIndex(int i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Removing first means i counts positions without this object: in [A, B, C], moving A to 2
  // leaves [B, C] and then gives [B, C, A].
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  i = std::clamp(i, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + i, this);
}

bool Object::isChildOf(const Object* o) const {
  for (const Object* p = this; p; p = p->parent_)
    if (p == o) return true;
  return false;
}

// Stopping at an already dirty object misses nothing, because its descendants are dirty too:
// localToWorld() cleans parents before the child. Code that writes a local field directly must
// call this afterwards.
void Object::markDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Object* c : children_) c->markDirty();
}

void Object::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}
void Object::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Object::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}
Vec3 Object::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Object::setLocalEulerAngles(const Vec3& e) { setLocalRotation(math::euler(e)); }

const Mat4& Object::localToWorld() const {
  if (dirty_) {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    world_matrix_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_matrix_;
}
Mat4 Object::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Object::position() const { return Vec3(localToWorld()[3]); }
void Object::setPosition(const Vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

// Multiplies local rotations, ancestors on the left, instead of reading the matrix, where scale is
// mixed in.
Quat Object::rotation() const {
  Quat q = localRotation_;
  for (const Object* o = parent_; o; o = o->parent_) q = o->localRotation_ * q;
  return glm::normalize(q);
}
void Object::setRotation(const Quat& q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vec3 Object::eulerAngles() const { return math::eulerAngles(rotation()); }
void Object::setEulerAngles(const Vec3& e) { setRotation(math::euler(e)); }
void Object::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Object::lossyScale() const {
  Vec3 s = localScale_;
  for (const Object* o = parent_; o; o = o->parent_) s *= o->localScale_;
  return s;
}

void Object::setForward(const Vec3& f) { setRotation(math::lookRotation(f, Vec3(0, 1, 0))); }

Vec3 Object::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
Vec3 Object::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
Vec3 Object::transformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Object::inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Object::translate(const Vec3& d, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(d) : d));
}

void Object::rotate(const Vec3& e, Space space) {
  Quat q = math::euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Object::rotate(const Vec3& axis, float degrees, Space space) {
  Quat q = math::angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Object::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = math::angleAxis(degrees, axis);
  // Swings the offset from the pivot: with pivot (2, 0, 0), position (3, 0, 0) and 180 degrees
  // about y, the object lands at (1, 0, 0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Object::lookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  if (glm::length(d) < 1e-9f) return;
  setRotation(math::lookRotation(d, worldUp));
}

void Object::attach(std::shared_ptr<Component> c) {
  Component* raw = c.get();
  // The owner and the list entry are set before the World is told, so it receives a component that
  // already belongs here.
  raw->object_ = this;
  components_.push_back(std::move(c));
  world_->componentAttached(raw);
}

}  // namespace vt
