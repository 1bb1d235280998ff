// Pointer event delivery: every handler of the kind on the object, each with its own record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ExecuteEvents.h"
#include "tests/support/World.h"

namespace vt::ui {
namespace {

// Shared by all the handlers below, so the order of its entries is the order of delivery. It
// outlives a single test and is cleared in SetUp.
std::vector<std::string> g_heard;

// Hears every kind and spoils the record it was given, so a shared record would show up in the next handler.
class Listener : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDeselectHandler {
 public:
  std::string tag;
  // The entry is put together before the record is spoiled, so it shows what the handler received.
  // Distance goes through std::to_string, which prints six decimals: 2 becomes "2.000000".
  void hear(const char* kind, PointerEventData& e) {
    g_heard.push_back(tag + "." + kind + (e.used ? ".used" : "") + "@" + (e.target ? e.target->name() : "?") +
                      "/" + std::to_string(e.distance));
    // If the next handler got this same record, its entry would read "b.enter.used@?/-1.000000" in
    // place of "b.enter@btn/2.000000".
    e.use();
    e.distance = -1;
    e.target = nullptr;
  }
  void onPointerEnter(PointerEventData& e) override { hear("enter", e); }
  void onPointerExit(PointerEventData& e) override { hear("exit", e); }
  void onPointerDown(PointerEventData& e) override { hear("down", e); }
  void onPointerUp(PointerEventData& e) override { hear("up", e); }
  void onPointerClick(PointerEventData& e) override { hear("click", e); }
  void onDeselect(PointerEventData& e) override { hear("deselect", e); }
};

// Takes clicks and nothing else, which makes the click count differ from that of the other kinds.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  void onPointerClick(PointerEventData&) override { g_heard.push_back("clickOnly"); }
};

// Destroys its object's next listener and hides the object while handling.
class Vandal : public Component, public IPointerClickHandler {
 public:
  Ref<Component> victim;
  void onPointerClick(PointerEventData&) override {
    g_heard.push_back("vandal");
    // Runs while the delivery is still under way, so the victim is gone before its turn comes.
    // Only the component is destroyed. The object stays, and its remaining handlers can still be
    // reached.
    world().destroyNow(victim.get());
  }
};

class Delivery : public test::WorldTest {
 protected:
  void SetUp() override { g_heard.clear(); }
  // Handlers hear events in the order they were added, so the order of these calls fixes the
  // expected entries. The component is returned for tests that disable it or hand it to a Vandal.
  Listener* listen(Object* o, const std::string& tag) {
    auto* l = o->addComponent<Listener>();
    l->tag = tag;
    return l;
  }
};

TEST_F(Delivery, EveryHandlerOfTheKindGetsAFreshRecord) {
  Object* button = world.createObject("btn");
  listen(button, "a");
  button->addComponent<ClickOnly>();
  listen(button, "b");
  // A listener on another object. Its tag is in none of the expected lists, so an event that
  // strayed beyond its target would fail the comparison.
  listen(world.createObject("other"), "elsewhere");
  // No target is set here, yet the entries expect "@btn": the delivery fills in the target of each
  // record, while the distance is carried over from the sender.
  PointerEventData sent;
  sent.distance = 2;

  struct Case {
    PointerEvent kind;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {PointerEvent::Enter, {"a.enter@btn/2.000000", "b.enter@btn/2.000000"}},
      {PointerEvent::Exit, {"a.exit@btn/2.000000", "b.exit@btn/2.000000"}},
      {PointerEvent::Down, {"a.down@btn/2.000000", "b.down@btn/2.000000"}},
      {PointerEvent::Up, {"a.up@btn/2.000000", "b.up@btn/2.000000"}},
      {PointerEvent::Click, {"a.click@btn/2.000000", "clickOnly", "b.click@btn/2.000000"}},
      {PointerEvent::Deselect, {"a.deselect@btn/2.000000", "b.deselect@btn/2.000000"}},
  };
  for (const Case& c : cases) {
    g_heard.clear();
    // The result is the number of handlers called: three for a click, where ClickOnly joins in,
    // and two for the other kinds.
    EXPECT_EQ(ExecuteEvents::execute(button, c.kind, sent), static_cast<int>(c.heard.size()));
    EXPECT_EQ(g_heard, c.heard);
  }
  EXPECT_FALSE(sent.used);  // the sender's record is never the one handed out
}

TEST_F(Delivery, DisabledHandlersInactiveObjectsAndNoTargetHearNothing) {
  Object* o = world.createObject("btn");
  listen(o, "off")->setEnabled(false);
  listen(o, "on");
  // Without a record from the sender, handlers get a default one with distance 0. The disabled
  // listener is neither called nor counted.
  EXPECT_EQ(ExecuteEvents::execute(o, PointerEvent::Enter), 1);
  EXPECT_EQ(g_heard, std::vector<std::string>{"on.enter@btn/0.000000"});
  EXPECT_TRUE(ExecuteEvents::hasHandler(o, PointerEvent::Click));
  EXPECT_FALSE(ExecuteEvents::hasHandler(world.createObject("plain"), PointerEvent::Click));

  g_heard.clear();
  o->setActive(false);
  EXPECT_EQ(ExecuteEvents::execute(o, PointerEvent::Click), 0);
  // A null target is allowed and counts as nobody having heard, so callers need no check of their
  // own.
  EXPECT_EQ(ExecuteEvents::execute(nullptr, PointerEvent::Click), 0);
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(Delivery, AHandlerDestroyingALaterOneSkipsIt) {
  Object* o = world.createObject("btn");
  auto* vandal = o->addComponent<Vandal>();
  vandal->victim = listen(o, "victim");
  listen(o, "survivor");
  // Three handlers were present at the start, but the count covers those that ran: the vandal and
  // the survivor. The destroyed one leaves a gap that does not end the delivery.
  EXPECT_EQ(ExecuteEvents::execute(o, PointerEvent::Click), 2);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"vandal", "survivor.click@btn/0.000000"}));
}

}  // namespace
}  // namespace vt::ui
