#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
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
  sync(rects_.back());
}

void UISystem::componentDestroyed(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) std::erase(canvases_, canvas);
  if (auto* r = dynamic_cast<UIRect*>(&c)) std::erase_if(rects_, [r](const Target& t) { return t.rect == r; });
}

// ---------------------------------------------------------------- pointer colliders

void UISystem::fixedStep(float) { syncPointerColliders(); }

void UISystem::animate(float) { syncPointerColliders(); }

void UISystem::syncPointerColliders() {
  for (Target& t : rects_)
    if (t.rect->object()->activeInHierarchy()) sync(t);
}

void UISystem::sync(Target& t) {
  Object* o = t.rect->object();
  // Handlers come and go with components: look again only when the component list changed.
  if (o->components().size() != t.componentCount) {
    t.componentCount = o->components().size();
    t.isTarget = false;
    for (auto& c : o->components())
      if (!c->isDestroyed() && ExecuteEvents::isPointerHandler(*c)) t.isTarget = true;
    if (t.isTarget && !t.collider && !o->getComponent<BoxCollider>()) {
      // A trigger: the ray still finds it, and a panel on a moving body never pushes or is pushed.
      BoxCollider* box = o->addComponent<BoxCollider>();
      box->isTrigger = true;
      t.collider = box;
      t.componentCount = o->components().size();
      t.syncedRevision = 0;
    }
  }
  BoxCollider* box = t.collider.get();
  if (!box) return;
  if (!t.isTarget) {
    if (t.hittable) box->setEnabled(false);
    t.hittable = false;
    t.syncedRevision = 0;
    return;
  }
  Vec2 size = t.rect->size();
  if (t.syncedRevision != t.rect->revision()) {
    t.syncedRevision = t.rect->revision();
    if (size.x > 0 && size.y > 0) {
      box->size = {size.x, size.y, kPointerDepth};
      box->center = Vec3(t.rect->localCenter(), 0);
    }
  }
  // An empty rectangle (a bar that starts at width 0) or one squashed flat by its scale (a panel unfolding from
  // scale 0) has nothing to hit. Only changes of that are applied, so a scene that switches the box off itself
  // keeps it off.
  Vec3 scale = glm::abs(o->lossyScale());
  bool hittable = size.x > 0 && size.y > 0 && scale.x > 1e-6f && scale.y > 1e-6f && scale.z > 1e-6f;
  if (hittable != t.hittable) box->setEnabled(hittable);
  t.hittable = hittable;
}

BoxCollider* UISystem::pointerCollider(const UIRect& r) const {
  for (const Target& t : rects_)
    if (t.rect == &r) return t.collider.get();
  return nullptr;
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
