#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace vt::ui {

UISystem::UISystem(World& w) : world_(w) {}

void UISystem::add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::add(UIRect* r) {
  if (std::find(rects_.begin(), rects_.end(), r) == rects_.end()) rects_.push_back(r);
}

void UISystem::componentDestroyed(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) std::erase(canvases_, canvas);
  if (auto* r = dynamic_cast<UIRect*>(&c)) std::erase(rects_, r);
}

void UISystem::render() { buildDrawList(); }

const UiDrawList& UISystem::buildDrawList() {
  list_.clear();
  // Stable: canvases of equal order keep the order they were made in.
  ordered_.assign(canvases_.begin(), canvases_.end());
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (const Canvas* c : ordered_) {
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another one is drawn as part of the outer tree, in its place.
    Object* parent = c->object()->parent();
    if (parent && parent->getComponentInParent<Canvas>()) continue;
    UiBatch batch{c, c->sortingOrder, list_.quads.size(), 0};
    collect(*c);
    batch.end = list_.quads.size();
    if (batch.end > batch.begin) list_.batches.push_back(batch);
  }
  return list_;
}

void UISystem::collect(const Canvas& canvas) {
  // Depth first, parents before children, children in order: later siblings land over earlier ones.
  stack_.clear();
  stack_.push_back(canvas.object());
  while (!stack_.empty()) {
    const Object* o = stack_.back();
    stack_.pop_back();
    if (!o->activeSelf()) continue;
    bool hidden = false;
    for (auto& comp : o->components()) {
      if (comp->isDestroyed()) continue;
      if (auto* nested = dynamic_cast<const Canvas*>(comp.get()); nested && !nested->enabled()) hidden = true;
    }
    if (hidden) continue;
    for (auto& comp : o->components()) {
      if (comp->isDestroyed() || !comp->enabled()) continue;
      if (auto* g = dynamic_cast<const Graphic*>(comp.get())) emit(*g);
    }
    const auto& kids = o->children();
    for (size_t i = kids.size(); i-- > 0;) stack_.push_back(kids[i]);
  }
}

void UISystem::emit(const Graphic& g) {
  Color c = g.drawColor();
  if (c.a <= 0) return;
  const UIRect* r = g.object()->getComponent<UIRect>();
  if (!r) return;
  if (auto* img = dynamic_cast<const Image*>(&g)) {
    Vec2 lo = r->localMin(), hi = r->localMax();
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    UiQuad q;
    const Object& o = *g.object();
    q.corners[0] = o.transformPoint({lo.x, lo.y, 0});
    q.corners[1] = o.transformPoint({hi.x, lo.y, 0});
    q.corners[2] = o.transformPoint({hi.x, hi.y, 0});
    q.corners[3] = o.transformPoint({lo.x, hi.y, 0});
    q.color = c;
    q.texture = img->drawPicture().get();
    q.source = &g;
    list_.quads.push_back(q);
  }
}

}  // namespace vt::ui
