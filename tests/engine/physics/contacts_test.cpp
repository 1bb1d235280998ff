// Contacts: trigger enter and exit once per overlap to both sides (and the body's object), the pair rules,
// disabled colliders, collision enter with the relative velocity, and handlers that change the tree.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, TriggerEnterAndExitOncePerOverlapToEveryObjectInvolved) {
  BoxCollider* zone = box("zone", {0, 0, 0}, {2, 2, 2});
  zone->isTrigger = true;
  auto* zoneLog = zone->object()->addComponent<ContactLog>();
  // The body's collider sits on a child: both the child and the body's object hear about it.
  Object* player = world.createObject("player");
  player->setPosition({-4, 0, 0});
  auto* rb = player->addComponent<RigidBody>();
  Object* hand = world.createObject("hand", player);
  hand->setLocalPosition({0.5f, 0, 0});
  hand->addComponent<SphereCollider>()->radius = 0.25f;
  auto* handLog = hand->addComponent<ContactLog>();
  auto* playerLog = player->addComponent<ContactLog>();
  rb->setVelocity({4, 0, 0});
  steps(100);  // through the zone and out the other side
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter hand", "exit hand"}));
  EXPECT_EQ(handLog->events, (std::vector<std::string>{"enter zone", "exit zone"}));
  EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter zone", "exit zone"}));
  EXPECT_GT(player->position().x, 3) << "a trigger does not stop the body";
}

TEST_F(Contacts, PairsNeedABodyOnOneSideAndKinematicCounts) {
  BoxCollider* staticZone = box("staticZone", {0, 0, 0}, {2, 2, 2});
  staticZone->isTrigger = true;
  auto* staticLog = staticZone->object()->addComponent<ContactLog>();
  box("crate", {0.5f, 0, 0}, {1, 1, 1});  // static inside a static trigger: no pair
  // A kinematic trigger moved into a static wall.
  BoxCollider* grabber = box("grabber", {10, 0, 0}, {1, 1, 1});
  grabber->isTrigger = true;
  grabber->object()->addComponent<RigidBody>()->setKinematic(true);
  auto* grabLog = grabber->object()->addComponent<ContactLog>();
  box("wall", {13, 0, 0}, {1, 4, 4});
  steps(2);
  EXPECT_TRUE(staticLog->events.empty());
  EXPECT_TRUE(grabLog->events.empty());
  for (int i = 1; i <= 40; ++i) {
    grabber->attachedRigidbody()->movePosition({10 + 0.05f * i, 0, 0});
    steps(1);
  }
  EXPECT_EQ(grabLog->events, (std::vector<std::string>{"enter wall"}));
  EXPECT_TRUE(staticLog->events.empty());
}

TEST_F(Contacts, DisabledColliderSendsNoExitAndEntersAgainWhenEnabled) {
  BoxCollider* zone = box("zone", {0, 0, 0}, {4, 4, 4});
  zone->isTrigger = true;
  auto* log = zone->object()->addComponent<ContactLog>();
  auto* rb = sphereBody("ball", {0, 0, 0});
  auto* ball = rb->object()->getComponent<SphereCollider>();
  steps(2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter ball"}));
  ball->setEnabled(false);
  steps(3);
  ball->setEnabled(true);
  steps(2);
  rb->object()->setActive(false);
  steps(2);
  rb->object()->setActive(true);
  steps(2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter ball", "enter ball", "enter ball"}));
}

TEST_F(Contacts, CollisionEnterGivesTheOtherColliderAndTheRelativeVelocity) {
  auto* a = sphereBody("a", {-2, 0, 0});
  auto* b = sphereBody("b", {2, 0, 0});
  a->setVelocity({3, 0, 0});
  b->setVelocity({-3, 0, 0});
  auto* logA = a->object()->addComponent<ContactLog>();
  auto* logB = b->object()->addComponent<ContactLog>();
  steps(60);
  ASSERT_EQ(logA->events, (std::vector<std::string>{"hit b"}));
  ASSERT_EQ(logB->events, (std::vector<std::string>{"hit a"}));
  const Collision& hitA = logA->hits[0];
  EXPECT_EQ(hitA.collider, b->object()->getComponent<SphereCollider>());
  EXPECT_EQ(hitA.rigidbody, b);
  EXPECT_NEAR(hitA.relativeVelocity.x, -6, 1e-3f) << "b relative to a, before the bounce";
  EXPECT_NEAR(logB->hits[0].relativeVelocity.x, 6, 1e-3f);
  EXPECT_NEAR(hitA.normal.x, -1, 1e-3f) << "from b toward a";
  EXPECT_NEAR(hitA.point.x, 0, 0.1f);

  // Against a static wall the wall's velocity is zero.
  BoxCollider* wall = box("wall", {0, 10, 0}, {4, 1, 4});
  auto* wallLog = wall->object()->addComponent<ContactLog>();
  auto* c = sphereBody("c", {0, 7, 0});
  c->setVelocity({0, 4, 0});
  steps(60);
  ASSERT_EQ(wallLog->events, (std::vector<std::string>{"hit c"}));
  EXPECT_NEAR(glm::length(wallLog->hits[0].relativeVelocity), 4, 1e-3f);
  EXPECT_EQ(wallLog->hits[0].rigidbody, c);
}

// Each handler does something to the tree in the middle of the callbacks.
struct HandlerCase {
  const char* name;
  std::function<void(World&, Object& self, Object& other)> act;
};

TEST_F(Contacts, HandlersMayDestroyDisableCreateOrReparentTheObjectsInTheContact) {
  const HandlerCase cases[] = {
      {"destroy other now", [](World& w, Object&, Object& o) { w.destroyNow(&o); }},
      {"destroy self now", [](World& w, Object& s, Object&) { w.destroyNow(&s); }},
      {"destroy both at frame end", [](World& w, Object& s, Object& o) { w.destroy(&s), w.destroy(&o); }},
      {"deactivate other", [](World&, Object&, Object& o) { o.setActive(false); }},
      {"disable other collider", [](World&, Object&, Object& o) { o.getComponent<Collider>()->setEnabled(false); }},
      {"destroy other body only", [](World& w, Object&, Object& o) {
         if (auto* rb = o.getComponentInParent<RigidBody>()) w.destroyNow(rb);
       }},
      {"reparent other under self", [](World&, Object& s, Object& o) { o.setParent(&s); }},
      {"create a body at the contact", [](World& w, Object& s, Object& o) {
         if (o.name() == "spawned") return;
         Object* n = w.createObject("spawned");
         n->setPosition(s.position());
         n->addComponent<SphereCollider>();
         n->addComponent<RigidBody>();
       }},
  };
  int x = 0;
  std::vector<int> calls(std::size(cases), 0);
  for (const HandlerCase& c : cases) {
    int* called = &calls[x];
    float cx = 20.0f * x++;
    // A trigger and a wall, each met by two balls at once, with handlers on both sides.
    BoxCollider* zone = box(std::string("zone ") + c.name, {cx, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    BoxCollider* wall = box(std::string("wall ") + c.name, {cx, 5, 0}, {4, 1, 4});
    for (Object* target : {zone->object(), wall->object()}) {
      for (int k = 0; k < 2; ++k) {
        auto* rb = sphereBody("ball", {cx - 1.0f + 2.0f * k, target->position().y - 2.5f, 0}, 0.4f);
        rb->setVelocity({0, 5, 0});
        for (Object* side : {target, rb->object()}) {
          auto* first = side->addComponent<ContactLog>();
          side->addComponent<ContactLog>();  // a second listener may find its object gone
          auto act = c.act;
          World* w = &world;
          first->onEnter = [act, w, side, called](Collider& o) { ++*called, act(*w, *side, *o.object()); };
          first->onHit = [act, w, side, called](const Collision& h) { ++*called, act(*w, *side, *h.object()); };
        }
      }
    }
  }
  steps(120);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_GE(calls[i], 2) << cases[i].name;
  // The world goes on simulating afterwards.
  auto* probe = sphereBody("probe", {-50, 0, 0});
  probe->setVelocity({1, 0, 0});
  steps(10);
  EXPECT_NEAR(probe->object()->position().x, -49.8f, 1e-4f);
}

}  // namespace
}  // namespace vt::test
