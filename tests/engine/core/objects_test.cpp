// Objects: lookups, transforms and re-parenting, instantiate.
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "tests/support/World.h"

namespace vt {
namespace {

using test::WorldTest;

// Exercises the object tree: lookup by name, tag and path, poses under re-parenting, copying, and
// scene and prefab loading. Most tests build a few objects in the fixture's world, make a change
// and read the tree back. Counter is the component they attach to see whether values and
// references survive a copy or a scene change. Scenes and prefabs are registered by name with a
// builder function first, then loaded or instantiated by that name. Vectors are compared within a
// tolerance because poses pass through rotation arithmetic.
void expectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Counter : public Component {
 public:
  int value = 0;
  Ref<Object> target;
  // Instantiating a copy relies on this: map takes an object of the template and gives the one the
  // copy should refer to. An unset target passes null to map.
  void remapReferences(const std::function<Object*(Object*)>& map) override { target = map(target.get()); }
};

TEST_F(WorldTest, FindByNameTagAndPath) {
  Object* a = world.createObject("a");
  Object* b = world.createObject("b", a);
  Object* c = world.createObject("c", b);
  c->setTag("marker");
  b->setActive(false);
  EXPECT_EQ(world.find("a"), a);
  EXPECT_EQ(world.find("c"), nullptr);  // inactive through its parent
  EXPECT_EQ(a->find("b/c"), c);         // paths include inactive children
  EXPECT_EQ(world.findWithTag("marker"), nullptr);
  b->setActive(true);
  EXPECT_EQ(world.findWithTag("marker"), c);
  EXPECT_EQ(a->find("b/x"), nullptr);
}

TEST_F(WorldTest, ReparentKeepsWorldPoseUnlessAsked) {
  Object* p = world.createObject("p");
  p->setPosition({10, 0, 0});
  p->setRotation(math::euler(0, 90, 0));
  p->setLocalScale({2, 2, 2});
  Object* o = world.createObject("o");
  o->setPosition({1, 2, 3});
  // By default the world pose is kept, so the local values must make up for the parent's offset,
  // turn and scale.
  o->setParent(p);
  expectVec(o->position(), {1, 2, 3});
  EXPECT_LT(math::angle(o->rotation(), math::identity()), 1e-2f);
  Object* q = world.createObject("q");
  q->setLocalPosition({1, 0, 0});
  q->setParent(p, false);
  // +x of a parent turned 90 degrees about y points along -z; scaled by 2.
  expectVec(q->position(), {10, 0, -2});
  expectVec(p->forward(), {1, 0, 0});
}

TEST_F(WorldTest, LookAtRotateAroundAndDirections) {
  Object* o = world.createObject("o");
  o->lookAt(Vec3(0, 0, -5));
  expectVec(o->forward(), {0, 0, -1});
  expectVec(o->up(), {0, 1, 0});
  o->setPosition({1, 0, 0});
  // A quarter turn about y in this left-handed system takes +x to -z.
  o->rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  expectVec(o->position(), {0, 0, -1});
  expectVec(o->transformDirection({0, 0, 1}), o->forward());
  // The object is both moved and turned here, so the round trip checks that position and rotation
  // are undone together.
  expectVec(o->inverseTransformPoint(o->transformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(WorldTest, InstantiateCopiesTreeFieldsAndRemapsInnerReferences) {
  Object* a = world.createObject("tmpl");
  Object* child = world.createObject("part", a);
  child->setLocalPosition({0, 1, 0});
  auto* cnt = a->addComponent<Counter>();
  cnt->value = 7;
  cnt->target = child;
  Object* copy = world.instantiate(a);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "tmpl(Clone)");
  auto* cc = copy->getComponent<Counter>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->value, 7);
  // The copy must refer to its own part; a plain copy of the field would still point into the
  // template.
  EXPECT_EQ(cc->target.get(), copy->find("part"));
  EXPECT_NE(cc->target.get(), child);
  expectVec(copy->find("part")->localPosition(), {0, 1, 0});
}

TEST_F(WorldTest, GetComponentInChildrenAndParents) {
  Object* a = world.createObject("a");
  Object* b = world.createObject("b", a);
  auto* c = b->addComponent<Counter>();
  EXPECT_EQ(a->getComponentInChildren<Counter>(), c);
  // The search upward begins with the object itself: the component sits on b, not on its parent.
  EXPECT_EQ(b->getComponentInParent<Counter>(), c);
  EXPECT_EQ(a->getComponent<Counter>(), nullptr);
  b->setActive(false);
  EXPECT_EQ(a->getComponentInChildren<Counter>(), nullptr);
  EXPECT_EQ(a->getComponentInChildren<Counter>(true), c);
  // The object b is still inactive here, so findComponents() counts components on inactive objects
  // too.
  EXPECT_EQ(world.findComponents<Counter>().size(), 1u);
}

TEST_F(WorldTest, PersistentObjectsSurviveTwoLoads) {
  Scenes::add("t.one", [](World& w) { w.createObject("one"); });
  Scenes::add("t.two", [](World& w) { w.createObject("two"); });
  world.loadSceneNow("t.one");
  // Created while t.one is loaded, so it would go with that scene if it were not marked
  // persistent.
  Object* keep = world.createObject("SFX");
  keep->addComponent<Counter>()->value = 3;
  world.markPersistent(keep);
  // A handle, because the object is destroyed with its scene and a raw pointer could not be asked
  // whether it is alive.
  Ref<Object> one(world.find("one"));
  // Unlike loadSceneNow(), this load takes effect during the next frame.
  world.loadScene("t.two");
  frames(1);
  EXPECT_FALSE(one.alive());
  EXPECT_NE(world.find("two"), nullptr);
  // A second change shows that the mark lasts beyond the first load.
  world.loadScene("t.one");
  frames(1);
  EXPECT_EQ(world.find("two"), nullptr);
  ASSERT_NE(world.find("SFX"), nullptr);
  EXPECT_EQ(world.find("SFX")->getComponent<Counter>()->value, 3);
  EXPECT_EQ(world.sceneName(), "t.one");
}

TEST_F(WorldTest, HeldActivationStaysAtNinetyPercent) {
  Scenes::add("t.held", [](World& w) { w.createObject("held"); });
  auto load = world.loadSceneAsync("t.held");
  ASSERT_TRUE(load);
  // Set before any frame runs, so the load can't finish first. It then waits at 0.9, and the
  // scene's builder has not created its object.
  load->allowActivation = false;
  frames(5);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world.find("held"), nullptr);
  load->allowActivation = true;
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_NE(world.find("held"), nullptr);
}

TEST_F(WorldTest, PrefabBuildsFreshCopiesAndAwakesWhenComplete) {
  struct Probe : Component {
    // The value -1 would mean that awake never ran.
    int seen = -1;
    void awake() override { seen = static_cast<int>(object()->childCount()); }
  };
  Prefabs::add("t/prefab", [](World& w) {
    Object* r = w.createObject("thing");
    // Added before the child exists, so an awake run straight away would count 0 children instead
    // of 1.
    auto* p = r->addComponent<Probe>();
    (void)p;
    w.createObject("child", r);
    return r;
  });
  Object* parent = world.createObject("parent");
  Object* a = Prefabs::instantiate("t/prefab", parent);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "thing(Clone)");
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->getComponent<Probe>()->seen, 1);  // awake saw the finished tree
  EXPECT_EQ(Prefabs::instantiate("t/missing"), nullptr);
  EXPECT_TRUE(logged("no prefab at resource path \"t/missing\""));
}

}  // namespace
}  // namespace vt
