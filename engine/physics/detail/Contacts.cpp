// Contacts after a step: which collider pairs touch, and the enter / exit callbacks that follow.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace vt::detail {
namespace {

// A new pair needs real overlap; one that touched last step stays while Bullet keeps its contact points.
constexpr float kEnterDistance = 0.001f;

// Finds the collider behind one side of a contact. A body with a single shape ignores the index; a
// compound uses it as the position in solids, so solids must keep the order of the child shapes.
// An index out of range gives nullptr, which collectContacts skips.
ColliderProxy* colliderAt(const btCollisionObject* o, int index) {
  auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
  if (!tag) return nullptr;
  if (tag->kind == ObjectTag::Kind::Standalone) return tag->collider;
  const BodyProxy* b = tag->body;
  if (b->solids.empty()) return nullptr;
  if (!b->compound) return b->solids[0];
  return index >= 0 && index < static_cast<int>(b->solids.size()) ? b->solids[index] : nullptr;
}

// Velocity of a rigid body's point: linear part plus spin cross offset. With preAngular (0, 0, 2)
// and a point 3 m along x from prePosition, the spin adds (0, 6, 0). A collider without an owner
// counts as still.
Vec3 velocityAt(const ColliderProxy& c, const Vec3& p) {
  const BodyProxy* b = c.owner;
  if (!b) return Vec3(0);
  return b->preVelocity + glm::cross(b->preAngular, p - b->prePosition);
}

using Kind = ContactEvent::Kind;

// Sends one side's callback to the collider's object and, when the collider sits below its body, the body's object.
template <class F>
void deliver(std::vector<Ref<Component>>& components, const Ref<Collider>& self, const Ref<Collider>& other,
             F&& call) {
  Collider* s = self.get();
  if (!s || !other.get()) return;
  Ref<Object> receivers[2] = {Ref<Object>(s->object()), nullptr};
  if (RigidBody* body = s->attachedRigidbody(); body && body->object() != s->object())
    receivers[1] = Ref<Object>(body->object());
  for (auto& r : receivers) {
    Object* o = r.get();
    if (!o) continue;
    components.clear();
    // The list is copied into Refs first, because a handler may add or remove components while the
    // loop runs.
    for (auto& c : o->components()) components.emplace_back(c.get());
    for (auto& ref : components) {
      Component* c = ref.get();
      Collider* otherCollider = other.get();
      // Checked again before each call: once a handler has destroyed either collider, the
      // remaining callbacks of this side are dropped, those for the body's object included.
      if (!self.get() || !otherCollider) return;
      if (!c || !r.get() || !r->activeInHierarchy()) continue;
      call(*c, *otherCollider);
    }
  }
}

void deliverCollision(std::vector<Ref<Component>>& components, const Ref<Collider>& self, const Ref<Collider>& other,
                      const Vec3& point, const Vec3& normal, const Vec3& relativeVelocity) {
  deliver(components, self, other, [&](Component& c, Collider& o) {
    Collision col;
    col.collider = &o;
    col.rigidbody = o.attachedRigidbody();
    col.relativeVelocity = relativeVelocity;
    col.point = point;
    col.normal = normal;
    c.onCollisionEnter(col);
  });
}

}  // namespace

// Fills out with one contact per touching pair, sorted by key. It reads contacts_ as the previous
// step's list, so it must run before sendCallbacks swaps in the new one.
void PhysicsScene::collectContacts(std::vector<Contact>& out) {
  out.clear();
  found_.clear();
  auto add = [this](ColliderProxy* c0, ColliderProxy* c1, const btManifoldPoint& pt) {
    if (!c0 || !c1 || c0 == c1 || !c0->valid || !c1->valid) return;
    // The lower id becomes a, so a pair has the same key whichever order Bullet lists it in: ids 7
    // and 3 give a = 3, b = 7.
    bool swap = c0->id > c1->id;
    Contact c;
    c.a = swap ? c1 : c0;
    c.b = swap ? c0 : c1;
    c.key = (uint64_t(c.a->id) << 32) | c.b->id;
    c.trigger = c0->trigger || c1->trigger;
    c.point = toVt(pt.getPositionWorldOnB());
    // Bullet's normal points from body 1 toward body 0; ours from b toward a.
    c.normal = toVt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
    c.distance = pt.getDistance();
    found_.push_back(c);
  };
  int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
    bool compound = (t0->kind == ObjectTag::Kind::Body && t0->body->compound) ||
                    (t1->kind == ObjectTag::Kind::Body && t1->body->compound);
    if (compound) {
      // Each point may belong to another part of the body.
      for (int j = 0; j < points; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        add(colliderAt(m->getBody0(), pt.m_index0), colliderAt(m->getBody1(), pt.m_index1), pt);
      }
      continue;
    }
    // Both sides are single shapes here, so one point stands for the pair: the one with the
    // smallest distance, which is negative when they overlap.
    int deepest = 0;
    for (int j = 1; j < points; ++j)
      if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
    add(colliderAt(m->getBody0(), -1), colliderAt(m->getBody1(), -1), m->getContactPoint(deepest));
  }
  // The key order also lets this function and sendCallbacks match old and new lists in one forward
  // pass.
  std::sort(found_.begin(), found_.end(),
            [](const Contact& x, const Contact& y) { return x.key != y.key ? x.key < y.key : x.distance < y.distance; });
  size_t k = 0;
  for (size_t i = 0; i < found_.size(); ++i) {
    if (i > 0 && found_[i].key == found_[i - 1].key) continue;  // the deepest point of a pair comes first
    const Contact& c = found_[i];
    while (k < contacts_.size() && contacts_[k].key < c.key) ++k;
    bool was = k < contacts_.size() && contacts_[k].key == c.key;
    // At a distance of 0.005 a pair already in contacts_ is kept, but a new one is not reported
    // until it is down to 0.001. This stops a pair near the limit from flickering between enter
    // and exit.
    if (was || c.distance <= kEnterDistance) out.push_back(c);
  }
}

// Compares the previous contacts with now, queues the differences as events, and delivers them
// only once the queue is complete.
void PhysicsScene::sendCallbacks(std::vector<Contact>& now) {
  std::vector<ContactEvent>& events = events_;
  events.clear();
  // Ends first, in pair order; then starts. Both lists are sorted by key.
  size_t k = 0;
  for (const Contact& old : contacts_) {
    while (k < now.size() && now[k].key < old.key) ++k;
    // A changed trigger flag ends the old contact: trigger to solid sends an exit and then a
    // collision enter, while solid to trigger sends only a trigger enter.
    bool still = k < now.size() && now[k].key == old.key && now[k].trigger == old.trigger;
    if (old.trigger && !still && old.a->valid && old.b->valid)
      events.push_back({Kind::TriggerExit, Ref<Collider>(old.a->component), Ref<Collider>(old.b->component), {}, {}, {}, {}});
  }
  k = 0;
  for (const Contact& c : now) {
    while (k < contacts_.size() && contacts_[k].key < c.key) ++k;
    if (k < contacts_.size() && contacts_[k].key == c.key && contacts_[k].trigger == c.trigger) continue;
    // Point, normal and velocities are copied and the colliders held by Ref, so delivery needs no
    // proxy that a handler may have caused to go away.
    events.push_back({c.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, Ref<Collider>(c.a->component),
                      Ref<Collider>(c.b->component), c.point, c.normal, velocityAt(*c.a, c.point),
                      velocityAt(*c.b, c.point)});
  }
  // Swapped before any handler runs, so contacts_ is already the new list if a callback leads to
  // dropContactsOf.
  contacts_.swap(now);
  for (const ContactEvent& e : events) {
    switch (e.kind) {
      case Kind::TriggerExit:
        deliver(receivers_, e.a, e.b, [](Component& c, Collider& o) { c.onTriggerExit(o); });
        deliver(receivers_, e.b, e.a, [](Component& c, Collider& o) { c.onTriggerExit(o); });
        break;
      case Kind::TriggerEnter:
        deliver(receivers_, e.a, e.b, [](Component& c, Collider& o) { c.onTriggerEnter(o); });
        deliver(receivers_, e.b, e.a, [](Component& c, Collider& o) { c.onTriggerEnter(o); });
        break;
      case Kind::CollisionEnter:
        // Each side gets the other's velocity minus its own: with a still and b at (0, 0, -4), a
        // receives (0, 0, -4) and b receives (0, 0, 4). The normal flips as well.
        deliverCollision(receivers_, e.a, e.b, e.point, e.normal, e.velocityB - e.velocityA);
        deliverCollision(receivers_, e.b, e.a, e.point, -e.normal, e.velocityA - e.velocityB);
        break;
    }
  }
}

// Contacts hold plain proxy pointers that the next step reads, so they must go before the proxy
// does. Pairs dropped here send no exit callback, and remove_if keeps the rest in key order.
void PhysicsScene::dropContactsOf(const ColliderProxy* c) {
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [c](const Contact& x) { return x.a == c || x.b == c; }),
                  contacts_.end());
}

}  // namespace vt::detail
