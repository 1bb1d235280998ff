/*
 * Mirrors bodies, colliders and joints into a Bullet world through proxy records that remember the
 * state last applied. sync compares components with those records: property and collider changes
 * mark bodies dirty, dirty bodies are rebuilt, and then body poses, trigger poses and joints
 * follow, because each of these stages reads what the earlier ones left. A solid collider under a
 * body becomes part of that body's shape, while a static one or a trigger gets a Bullet object of
 * its own. Replaced shapes are kept in a retired list until sync ends.
 */
#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Filter.h"
#include "engine/physics/detail/Shapes.h"

namespace vt::detail {
namespace {

// Destroys the record as well as its list entry, so p dangles afterwards. p must be in the list,
// because erasing end() is undefined.
template <class T>
void eraseProxy(std::vector<std::unique_ptr<T>>& list, const T* p) {
  list.erase(std::find_if(list.begin(), list.end(), [p](auto& u) { return u.get() == p; }));
}

// Pose of the collider's shape in the body's frame, from the local transforms in between, so that it stays
// bit-identical while nothing in between changes (world poses would carry the body's rounding).
void relativePose(const Collider& c, const Object* bodyObject, Vec3& pos, Quat& rot) {
  // Each turn of the loop lifts the pose from one object's space into its parent's. A centre of
  // (1, 0, 0) on an unrotated child with scale 2 at (0, 3, 0) becomes (2, 3, 0).
  pos = c.center;
  rot = math::identity();
  for (const Object* o = c.object(); o && o != bodyObject; o = o->parent()) {
    pos = o->localRotation() * (o->localScale() * pos) + o->localPosition();
    rot = o->localRotation() * rot;
  }
  // Bullet transforms carry no scale, so the body's own is multiplied in here; with a body scale
  // of 2, (2, 3, 0) becomes (4, 6, 0). Its position and rotation stay out, since the body's
  // transform supplies them.
  pos *= bodyObject->lossyScale();
}

// An empty message logs nothing but resets the memory, so the same error is logged again if it
// returns after a good spell.
void logOnce(std::string& last, const std::string& message) {
  if (message != last && !message.empty()) Log::line(message);
  last = message;
}

}  // namespace

PhysicsScene::PhysicsScene(World& world)
    : world_(world),
      dispatcher_(&config_),
      filter_(std::make_unique<PairFilter>()),
      bt_(&dispatcher_, &broadphase_, &solver_, &config_) {
  bt_.setGravity(btVector3(0, 0, 0));
  // The filter has to be in place before objects are added, because Bullet consults it as pairs
  // form.
  bt_.getPairCache()->setOverlapFilterCallback(filter_.get());
  installChildFilter();
}

PhysicsScene::~PhysicsScene() {
  // Constraints refer to the bodies, so they go first. The proxy lists are declared after bt_ and
  // are destroyed before it, so their objects must leave the world here or it would hold dangling
  // pointers.
  for (auto& j : joints_) removeJointConstraint(*j);
  for (auto& c : colliders_) removeStandalone(*c);
  for (auto& b : bodies_) removeBodyFromWorld(*b);
}

// ---------------------------------------------------------------- registration

void PhysicsScene::add(RigidBody& rb) {
  if (rb.proxy_.ptr) return;
  auto p = std::make_unique<BodyProxy>();
  p->component = &rb;
  p->id = ++nextId_;
  p->tag.kind = ObjectTag::Kind::Body;
  p->tag.body = p.get();
  // Mass 1 and the empty shape are placeholders. The body stays out of the world until rebuildBody
  // gives it its real shape, mass and flags.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &p->empty);
  p->body = std::make_unique<btRigidBody>(info);
  p->body->setUserPointer(&p->tag);
  p->body->setDamping(0, 0);  // drag is ours: v *= max(0, 1 - drag * dt)
  p->body->setSleepingThresholds(0.1f, 0.1f);
  p->body->setFlags(0);  // no gyroscopic term: angular velocity changes only by torques and contacts
  rb.proxy_.ptr = p.get();
  bodies_.push_back(std::move(p));
}

void PhysicsScene::add(Collider& c) {
  if (c.proxy_.ptr) return;
  auto p = std::make_unique<ColliderProxy>();
  p->component = &c;
  p->id = ++nextId_;
  c.proxy_.ptr = p.get();
  colliders_.push_back(std::move(p));
}

void PhysicsScene::add(ConfigurableJoint& j) {
  if (j.proxy_.ptr) return;
  auto p = std::make_unique<JointProxy>();
  p->component = &j;
  j.proxy_.ptr = p.get();
  joints_.push_back(std::move(p));
}

void PhysicsScene::remove(Component& comp) {
  if (auto* rb = dynamic_cast<RigidBody*>(&comp)) {
    BodyProxy* b = rb->proxy_.ptr;
    if (!b) return;
    // A constraint holds references to its btRigidBody objects, so it must go before the body
    // does. The joint's record stays, and syncJoint looks at it again.
    for (auto& j : joints_)
      if (j->a == b || j->b == b) removeJointConstraint(*j);
    removeBodyFromWorld(*b);
    for (auto& c : colliders_)
      if (c->owner == b) {
        // Its colliders become static (or join a body above) at the next sync.
        removeStandalone(*c);
        c->owner = nullptr;
        c->valid = false;
        // The shape is given away on the next line, so its key is blanked too: syncCollider builds
        // a shape only when the key differs.
        c->shapeKey = ShapeKey{};
        if (c->shape) retired_.push_back(std::move(c->shape));
      }
    rb->proxy_.ptr = nullptr;
    eraseProxy(bodies_, b);
  } else if (auto* col = dynamic_cast<Collider*>(&comp)) {
    ColliderProxy* c = col->proxy_.ptr;
    if (!c) return;
    // Stored contacts point at the proxy, which is freed below.
    dropContactsOf(c);
    removeStandalone(*c);
    if (BodyProxy* owner = c->owner; owner && !c->trigger) {
      // The body's shape is, or contains, this collider's shape. The body therefore leaves the
      // world and falls back to its empty shape, and the dirty flag makes the next sync rebuild it
      // from the remaining solids.
      removeBodyFromWorld(*owner);
      owner->body->setCollisionShape(&owner->empty);
      owner->compound.reset();
      owner->solids.erase(std::remove(owner->solids.begin(), owner->solids.end(), c), owner->solids.end());
      owner->dirty = true;
    }
    if (c->shape) retired_.push_back(std::move(c->shape));
    retiredMeshes_.push_back(std::move(c->mesh));
    col->proxy_.ptr = nullptr;
    eraseProxy(colliders_, c);
  } else if (auto* joint = dynamic_cast<ConfigurableJoint*>(&comp)) {
    JointProxy* j = joint->proxy_.ptr;
    if (!j) return;
    removeJointConstraint(*j);
    joint->proxy_.ptr = nullptr;
    eraseProxy(joints_, j);
  }
}

size_t PhysicsScene::bodyCount() const {
  return std::count_if(bodies_.begin(), bodies_.end(), [](auto& b) { return b->body->isInWorld(); });
}
size_t PhysicsScene::colliderCount() const {
  return std::count_if(colliders_.begin(), colliders_.end(), [](auto& c) { return c->valid; });
}

// ---------------------------------------------------------------- sync

void PhysicsScene::sync() {
  // Layer masks are copied into the tags, so a changed layer version makes this sync rebuild the
  // bodies and recreate the standalone objects.
  relayer_ = layerVersion_ != Physics::layerVersion();
  layerVersion_ = Physics::layerVersion();
  for (size_t i = 0; i < bodies_.size(); ++i) syncBodyProperties(*bodies_[i]);
  // ownerOf can append to bodies_ during this loop; pointers to proxies survive that because the
  // list holds them by unique_ptr.
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
  bool anyDirty = false;
  for (auto& b : bodies_)
    if (b->dirty || relayer_) {
      b->dirty = true;
      b->solids.clear();
      anyDirty = true;
    }
  for (auto& b : bodies_)
    if (b->partsMoved && !b->dirty) {
      b->partsMoved = false;
      if (!b->compound) {
        b->dirty = anyDirty = true;  // its one part left the body's origin: it needs a compound now
        b->solids.clear();
        continue;
      }
      // Child i of the compound is solids[i]. Only the last update asks Bullet to recompute the
      // compound's bounds, which saves doing it once per part.
      for (size_t i = 0; i < b->solids.size(); ++i)
        b->compound->updateChildTransform(static_cast<int>(i), toBt(b->solids[i]->relPos, b->solids[i]->relRot),
                                          i + 1 == b->solids.size());
    }
  // Dirty bodies had their solids emptied above, so refilling them here cannot list a collider
  // twice. The order follows colliders_, and ray casts rely on it to turn a child index back into
  // a collider.
  if (anyDirty) {
    for (auto& c : colliders_)
      if (c->valid && !c->trigger && c->owner && c->owner->dirty) c->owner->solids.push_back(c.get());
    for (auto& b : bodies_)
      if (b->dirty) rebuildBody(*b);
  }
  for (auto& b : bodies_)
    if (b->body->isInWorld()) syncBodyPose(*b);
  // Trigger poses are derived from the body's transform, so they wait until the bodies have been
  // placed.
  for (auto& c : colliders_)
    if (c->valid && c->trigger && c->owner) syncTriggerPose(*c);
  // Joints come last because a new constraint takes its frames from the current body poses and
  // needs its bodies in the world.
  for (auto& j : joints_) syncJoint(*j);
  // Rebuilt bodies and recreated standalone objects now use the new shapes, so the old ones can be
  // freed.
  retired_.clear();
  retiredMeshes_.clear();
  aabbsStale_ = true;
}

void PhysicsScene::syncBodyProperties(BodyProxy& b) {
  RigidBody& rb = *b.component;
  bool live = rb.object()->activeInHierarchy();
  if (live != b.live) {
    b.live = live;
    b.dirty = true;
    if (!live) {
      removeBodyFromWorld(b);
      // Forgetting the written pose makes syncBodyPose take the object's pose afresh when the body
      // becomes live again.
      b.hasWritten = false;
    }
  }
  if (!live) return;
  if (rb.kinematic_ != b.kinematic) {
    b.kinematic = rb.kinematic_;
    b.dirty = true;
  }
  float m = rb.mass;
  // Written as a negation so that NaN is refused along with zero, negative and infinite masses.
  // The last good mass stays in force, which is 1 for a new body.
  if (!(std::isfinite(m) && m > 0)) {
    logOnce(b.massError,
            fmt::format("physics: rigid body \"{}\" has mass {}; it must be positive; kept {}", rb.object()->name(), m,
                        b.mass));
    return;
  }
  b.massError.clear();
  if (m != b.mass) {
    b.mass = m;
    b.dirty = true;
  }
}

BodyProxy* PhysicsScene::ownerOf(const Collider& c) {
  RigidBody* rb = c.object()->getComponentInParent<RigidBody>();
  if (!rb) return nullptr;
  // The body may not be registered yet. Its properties are synced at once because sync's pass over
  // the bodies is already over.
  if (!rb->proxy_.ptr) {
    add(*rb);
    syncBodyProperties(*rb->proxy_.ptr);
  }
  return rb->proxy_.ptr;
}

void PhysicsScene::syncCollider(ColliderProxy& c) {
  Collider& col = *c.component;
  Object* obj = col.object();
  bool active = col.isActiveAndEnabled();
  BodyProxy* owner = active ? ownerOf(col) : nullptr;
  bool structural = relayer_;
  if (active) {
    ShapeKey key = shapeKeyOf(col, obj->lossyScale(), owner != nullptr);
    if (key != c.shapeKey) {
      // The key is stored even if building fails, so a bad shape is not tried again until one of
      // its parameters changes.
      c.shapeKey = key;
      if (c.shape) retired_.push_back(std::move(c.shape));
      if (c.mesh) retiredMeshes_.push_back(std::move(c.mesh));
      std::string error;
      c.shape = buildShape(col, key, c.mesh, error);
      logOnce(c.shapeError, error);
      // childrenInteract finds the collider's layer through this pointer.
      if (c.shape) c.shape->setUserPointer(&c);
      structural = true;
    }
  }
  bool valid = active && c.shape;
  if (!valid) owner = nullptr;
  bool trigger = col.isTrigger;
  int layer = obj->layer();
  if (valid != c.valid || owner != c.owner || (valid && (trigger != c.trigger || layer != c.layer))) structural = true;
  Vec3 relPos(0);
  Quat relRot = math::identity();
  if (owner) {
    relativePose(col, owner->component->object(), relPos, relRot);
    // A part that only moved within its body (an animated hand) is re-posed in the compound, not rebuilt.
    if (!trigger && (relPos != c.relPos || relRot != c.relRot)) owner->partsMoved = true;
  }
  if (structural) {
    // The old owner is marked before c.owner is overwritten and the new one after. A collider
    // moved from one body to another thus dirties both.
    if (c.owner && !c.trigger) c.owner->dirty = true;
    removeStandalone(c);
    if (c.valid && !valid) dropContactsOf(&c);  // no exit for a collider that went away; it enters again later
    c.valid = valid;
    c.owner = owner;
    c.trigger = trigger;
    c.layer = layer;
    c.relPos = relPos;
    c.relRot = relRot;
    if (valid && owner && !trigger) owner->dirty = true;
    if (valid && (!owner || trigger)) createStandalone(c);
  }
  c.relPos = relPos;
  c.relRot = relRot;
  // Only static colliders are posed here. An owned trigger waits for sync's later pass, after its
  // body has moved.
  if (valid && !owner) syncStaticPose(c, false);
}

void PhysicsScene::createStandalone(ColliderProxy& c) {
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.tag = ObjectTag{};
  c.tag.kind = ObjectTag::Kind::Standalone;
  c.tag.body = c.owner;
  c.tag.collider = &c;
  // One bit per layer: layer 3 gives 8.
  c.tag.layerBits = 1u << c.layer;
  c.tag.collideBits = Physics::collisionMask(c.layer);
  c.object->setUserPointer(&c.tag);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  if (c.owner)
    syncTriggerPose(c);
  else
    syncStaticPose(c, true);
  // Adding comes last, since Bullet computes the object's bounds from its pose and the pair filter
  // reads its tag.
  bt_.addCollisionObject(c.object.get());
}

void PhysicsScene::removeStandalone(ColliderProxy& c) {
  if (!c.object) return;
  if (c.object->getBroadphaseHandle()) bt_.removeCollisionObject(c.object.get());
  c.object.reset();
}

void PhysicsScene::syncStaticPose(ColliderProxy& c, bool force) {
  Object* o = c.component->object();
  Vec3 p = o->transformPoint(c.component->center);
  Quat q = o->rotation();
  // The comparison is exact. NaN never equals itself, so a pose containing one gets past this line
  // and is caught below. force is for a new object, whose transform is unset even when the
  // remembered pose matches.
  if (!force && p == c.worldPos && q == c.worldRot) return;
  if (!finite(p) || !finite(q)) {
    logOnce(c.poseError, fmt::format("physics: collider on \"{}\" has a pose that is not finite; kept the last one",
                                     o->name()));
    return;
  }
  c.poseError.clear();
  c.worldPos = p;
  c.worldRot = q;
  c.object->setWorldTransform(toBt(p, q));
}

void PhysicsScene::syncTriggerPose(ColliderProxy& c) {
  if (!c.object) return;
  c.object->setWorldTransform(c.owner->body->getWorldTransform() * toBt(c.relPos, c.relRot));
}

void PhysicsScene::removeBodyFromWorld(BodyProxy& b) {
  if (b.body->isInWorld()) bt_.removeRigidBody(b.body.get());
}

void PhysicsScene::rebuildBody(BodyProxy& b) {
  b.dirty = false;
  b.partsMoved = false;
  // Bullet sorts bodies by their flags when they are added, so the body is taken out before its
  // shape, mass and flags change and is added again at the end.
  removeBodyFromWorld(b);
  btRigidBody& body = *b.body;
  // Points the body away from the old compound before that is destroyed.
  body.setCollisionShape(&b.empty);
  b.compound.reset();
  btCollisionShape* shape = &b.empty;
  b.tag.layerBits = 0;
  b.tag.collideBits = 0;
  for (ColliderProxy* c : b.solids) {
    // The bits are a union over the parts: layers 1 and 3 give 2 | 8 = 10.
    b.tag.layerBits |= 1u << c->layer;
    b.tag.collideBits |= Physics::collisionMask(c->layer);
  }
  // A single part at the body's origin needs no compound, so its shape is used directly.
  if (b.solids.size() == 1 && b.solids[0]->relPos == Vec3(0) && b.solids[0]->relRot == math::identity()) {
    shape = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    // The first argument turns on Bullet's bounding tree over the children, here from five parts
    // up.
    b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 4, static_cast<int>(b.solids.size()));
    for (ColliderProxy* c : b.solids) b.compound->addChildShape(toBt(c->relPos, c->relRot), c->shape.get());
    shape = b.compound.get();
  }
  body.setCollisionShape(shape);
  // A body that is not live gets its shape but stays out of the world; becoming live marks it
  // dirty again.
  if (!b.live) return;
  RigidBody& rb = *b.component;
  if (b.kinematic) {
    // A mass of zero makes Bullet set the static flag, so the flags are corrected after this call.
    body.setMassProps(0, btVector3(0, 0, 0));
    // Kinematic, not static: Bullet then derives its velocity from each move and pushes what it meets.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    // An axis with almost no inertia gets 0.1 times the mass, which is that of a solid sphere of
    // radius 0.5. With mass 2 the threshold is 0.000002 and the substitute 0.2.
    if (shape != &b.empty) shape->calculateLocalInertia(b.mass, inertia);
    // A body with no solid collider still turns, as a small sphere would.
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 1e-6f * b.mass)) inertia[i] = 0.1f * b.mass;
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    body.setMassProps(b.mass, inertia);
  }
  body.updateInertiaTensor();
  bt_.addRigidBody(&body);
  int state = rb.sleeping_ ? ISLAND_SLEEPING : (b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Forced because setActivationState does not leave DISABLE_DEACTIVATION, which would stick to a
  // body that stops being kinematic.
  body.forceActivationState(state);
  body.setDeactivationTime(0);
}

void PhysicsScene::syncBodyPose(BodyProxy& b) {
  RigidBody& rb = *b.component;
  Object* o = rb.object();
  btRigidBody& body = *b.body;
  Vec3 p = o->position();
  Quat q = o->rotation();
  // An exact difference from the remembered pose means something other than the simulation moved
  // the object.
  if (!b.hasWritten || p != b.writtenPos || q != b.writtenRot) {
    if (finite(p) && finite(q)) {
      // Moved by game code: a teleport.
      btTransform t = toBt(p, q);
      body.setWorldTransform(t);
      // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
      // setting both keeps a teleport from counting as fast motion.
      body.setInterpolationWorldTransform(t);
      if (!b.kinematic && !rb.sleeping_) body.activate(true);
      b.poseError.clear();
    } else {
      logOnce(b.poseError, fmt::format("physics: rigid body \"{}\" was given a pose that is not finite; kept the last one",
                                       o->name()));
      // The object is put back to the pose Bullet still holds.
      const btTransform& t = body.getWorldTransform();
      o->setPositionAndRotation(toVt(t.getOrigin()), toVt(t.getRotation()));
    }
    b.hasWritten = true;
    // Read back from the object, since storing a world pose in local terms may round it, and a
    // rounded difference would look like a move next time.
    b.writtenPos = o->position();
    b.writtenRot = o->rotation();
  }
  // Targets are applied after any teleport and so override it. With only one of them set, the
  // other half of the pose is kept, and clearing the flags makes each request count once.
  if (rb.hasMoveTarget_ || rb.hasRotateTarget_) {
    btTransform t = body.getWorldTransform();
    if (rb.hasMoveTarget_) t.setOrigin(toBt(rb.moveTarget_));
    if (rb.hasRotateTarget_) t.setRotation(toBt(rb.rotateTarget_));
    rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
    body.setWorldTransform(t);
    // A kinematic body keeps its previous pose as the start of the sweep; a dynamic one is placed.
    if (!b.kinematic) {
      body.setInterpolationWorldTransform(t);
      if (!rb.sleeping_) body.activate(true);
    }
    b.targetApplied = true;
  }
}

}  // namespace vt::detail
