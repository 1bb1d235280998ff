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

ColliderProxy* colliderAt(const btCollisionObject* o, int index) {
  auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
  if (!tag) return nullptr;
  if (tag->kind == ObjectTag::Kind::Standalone) return tag->collider;
  const BodyProxy* b = tag->body;
  if (b->solids.empty()) return nullptr;
  if (!b->compound) return b->solids[0];
  return index >= 0 && index < static_cast<int>(b->solids.size()) ? b->solids[index] : nullptr;
}

Vec3 velocityAt(const ColliderProxy& c, const Vec3& p) {
  const BodyProxy* b = c.owner;
  if (!b) return Vec3(0);
  return b->preVelocity + glm::cross(b->preAngular, p - b->prePosition);
}

enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };

struct Event {
  Kind kind;
  Ref<Collider> a, b;
  Vec3 point, normal, velocityA, velocityB;
};

// Sends one side's callback to the collider's object and, when the collider sits below its body, the body's object.
template <class F>
void deliver(const Ref<Collider>& self, const Ref<Collider>& other, F&& call) {
  Collider* s = self.get();
  if (!s || !other.get()) return;
  Ref<Object> receivers[2] = {Ref<Object>(s->object()), nullptr};
  if (RigidBody* body = s->attachedRigidbody(); body && body->object() != s->object())
    receivers[1] = Ref<Object>(body->object());
  for (auto& r : receivers) {
    Object* o = r.get();
    if (!o) continue;
    std::vector<Ref<Component>> components;
    components.reserve(o->components().size());
    for (auto& c : o->components()) components.emplace_back(c.get());
    for (auto& ref : components) {
      Component* c = ref.get();
      Collider* otherCollider = other.get();
      if (!self.get() || !otherCollider) return;
      if (!c || !r.get() || !r->activeInHierarchy()) continue;
      call(*c, *otherCollider);
    }
  }
}

void deliverCollision(const Ref<Collider>& self, const Ref<Collider>& other, const Vec3& point, const Vec3& normal,
                      const Vec3& relativeVelocity) {
  deliver(self, other, [&](Component& c, Collider& o) {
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

void PhysicsScene::collectContacts(std::vector<Contact>& out) {
  out.clear();
  std::vector<std::pair<Contact, float>> found;
  int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderProxy* c0 = colliderAt(m->getBody0(), pt.m_index0);
      ColliderProxy* c1 = colliderAt(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !c0->valid || !c1->valid) continue;
      bool swap = c0->id > c1->id;
      Contact c;
      c.a = swap ? c1 : c0;
      c.b = swap ? c0 : c1;
      c.key = (uint64_t(c.a->id) << 32) | c.b->id;
      c.trigger = c0->trigger || c1->trigger;
      c.point = toVt(pt.getPositionWorldOnB());
      // Bullet's normal points from body 1 toward body 0; ours from b toward a.
      c.normal = toVt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      found.emplace_back(c, pt.getDistance());
    }
  }
  std::sort(found.begin(), found.end(), [](auto& x, auto& y) {
    return x.first.key != y.first.key ? x.first.key < y.first.key : x.second < y.second;
  });
  for (size_t i = 0; i < found.size(); ++i) {
    if (i > 0 && found[i].first.key == found[i - 1].first.key) continue;  // the deepest point of a pair comes first
    const Contact& c = found[i].first;
    bool was = std::binary_search(contacts_.begin(), contacts_.end(), c,
                                  [](const Contact& x, const Contact& y) { return x.key < y.key; });
    if (was || found[i].second <= kEnterDistance) out.push_back(c);
  }
}

void PhysicsScene::sendCallbacks(const std::vector<Contact>& now) {
  std::vector<Event> events;
  auto byKey = [](const Contact& x, const Contact& y) { return x.key < y.key; };
  // Ends first, in pair order; then starts.
  for (const Contact& old : contacts_) {
    if (!old.trigger) continue;
    auto it = std::lower_bound(now.begin(), now.end(), old, byKey);
    bool still = it != now.end() && it->key == old.key && it->trigger;
    if (!still && old.a->valid && old.b->valid)
      events.push_back({Kind::TriggerExit, Ref<Collider>(old.a->component), Ref<Collider>(old.b->component), {}, {}, {}, {}});
  }
  for (const Contact& c : now) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), c, byKey);
    if (it != contacts_.end() && it->key == c.key && it->trigger == c.trigger) continue;
    Event e{c.trigger ? Kind::TriggerEnter : Kind::CollisionEnter,
            Ref<Collider>(c.a->component),
            Ref<Collider>(c.b->component),
            c.point,
            c.normal,
            velocityAt(*c.a, c.point),
            velocityAt(*c.b, c.point)};
    events.push_back(std::move(e));
  }
  contacts_ = now;
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::TriggerExit:
        deliver(e.a, e.b, [](Component& c, Collider& o) { c.onTriggerExit(o); });
        deliver(e.b, e.a, [](Component& c, Collider& o) { c.onTriggerExit(o); });
        break;
      case Kind::TriggerEnter:
        deliver(e.a, e.b, [](Component& c, Collider& o) { c.onTriggerEnter(o); });
        deliver(e.b, e.a, [](Component& c, Collider& o) { c.onTriggerEnter(o); });
        break;
      case Kind::CollisionEnter:
        deliverCollision(e.a, e.b, e.point, e.normal, e.velocityB - e.velocityA);
        deliverCollision(e.b, e.a, e.point, -e.normal, e.velocityA - e.velocityB);
        break;
    }
  }
}

void PhysicsScene::dropContactsOf(const ColliderProxy* c) {
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [c](const Contact& x) { return x.a == c || x.b == c; }),
                  contacts_.end());
}

}  // namespace vt::detail
