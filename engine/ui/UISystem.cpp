#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace vt::ui {

UISystem::UISystem(World& w) : world_(w) {
  RenderSystem::of(w).addQuadHook([this](RenderSystem& r) { submit(r); });
}

void UISystem::add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::add(UIRect* r) {
  for (const Target& t : rects_)
    if (t.rect == r) return;
  Target t;
  t.rect = r;
  rects_.push_back(t);
}

void UISystem::componentDestroyed(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) std::erase(canvases_, canvas);
  if (auto* r = dynamic_cast<UIRect*>(&c)) std::erase_if(rects_, [r](const Target& t) { return t.rect == r; });
}

// ---------------------------------------------------------------- drawing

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
  const Object& o = *g.object();
  const UIRect* r = o.getComponent<UIRect>();
  if (!r) return;
  auto quad = [&](Vec2 lo, Vec2 hi, Vec2 uvMin, Vec2 uvMax, const TextureRef& tex) {
    UiQuad q;
    q.corners[0] = o.transformPoint({lo.x, lo.y, 0});
    q.corners[1] = o.transformPoint({hi.x, lo.y, 0});
    q.corners[2] = o.transformPoint({hi.x, hi.y, 0});
    q.corners[3] = o.transformPoint({lo.x, hi.y, 0});
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = c;
    q.texture = tex;
    q.source = &g;
    list_.quads.push_back(std::move(q));
  };
  if (auto* img = dynamic_cast<const Image*>(&g)) {
    Vec2 lo = r->localMin(), hi = r->localMax();
    if (hi.x > lo.x && hi.y > lo.y) quad(lo, hi, {0, 0}, {1, 1}, img->drawPicture());
  } else if (auto* text = dynamic_cast<const Text*>(&g)) {
    if (text->text().empty() || text->fontSize() <= 0) return;
    const TextLayout& layout = text->layout();
    for (const GlyphQuad& gq : layout.quads) quad(gq.min, gq.max, gq.uvMin, gq.uvMax, text->font()->atlas());
  }
}

void UISystem::submit(RenderSystem& r) {
  buildDrawList();
  for (const UiBatch& b : list_.batches) {
    // One group per canvas keeps its quads together and in order; runs of one picture share a batch.
    int order = 0;
    size_t i = b.begin;
    while (i < b.end) {
      QuadBatch qb;
      qb.texture = list_.quads[i].texture;
      qb.layer = b.canvas->object()->layer();
      qb.group = b.canvas->object()->id();
      qb.order = order++;
      for (; i < b.end && list_.quads[i].texture == qb.texture; ++i) {
        const UiQuad& q = list_.quads[i];
        qb.addQuad(q.corners[0], q.corners[3], q.corners[2], q.corners[1], q.uvMin, q.uvMax, q.color);
      }
      r.submitQuads(std::move(qb));
    }
  }
}

}  // namespace vt::ui
