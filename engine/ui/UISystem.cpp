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

void UISystem::add(Graphic* g) {
  auto& list = graphics_[g->object()];
  if (std::find(list.begin(), list.end(), g) == list.end()) list.push_back(g);
}

void UISystem::componentDestroyed(Component& c) {
  if (auto* g = dynamic_cast<Graphic*>(&c)) {
    auto it = graphics_.find(g->object());
    if (it != graphics_.end()) {
      std::erase(it->second, g);
      if (it->second.empty()) graphics_.erase(it);
    }
  }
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

namespace {
// True for a box exactly as the UI makes them for this rectangle.
bool isPointerBox(const BoxCollider& b, const UIRect& r) {
  return b.isTrigger && b.size == Vec3(r.size(), UISystem::kPointerDepth) && b.center == Vec3(r.localCenter(), 0);
}
}  // namespace

void UISystem::sync(Target& t) {
  Object* o = t.rect->object();
  // Handlers come and go with components: look again only when the component list changed.
  if (o->components().size() != t.componentCount) {
    t.componentCount = o->components().size();
    t.isTarget = false;
    for (auto& c : o->components())
      if (!c->isDestroyed() && ExecuteEvents::isPointerHandler(*c)) t.isTarget = true;
    if (t.isTarget && !t.collider) {
      BoxCollider* box = o->getComponent<BoxCollider>();
      if (!box) {
        // A trigger: the ray still finds it, and a panel on a moving body never pushes or is pushed.
        box = o->addComponent<BoxCollider>();
        box->isTrigger = true;
        t.collider = box;
      } else if (isPointerBox(*box, *t.rect)) {
        // A copy of a UI-made box (the object was instantiated from another): it follows this rectangle too.
        t.collider = box;
      }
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
  // A switched-off canvas inside another one hides its part of the tree.
  hiddenRoots_.clear();
  for (const Canvas* c : canvases_)
    if (!c->enabled()) hiddenRoots_.push_back(c->object());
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
    if (std::find(hiddenRoots_.begin(), hiddenRoots_.end(), o) != hiddenRoots_.end()) continue;
    if (auto it = graphics_.find(o); it != graphics_.end())
      for (const Graphic* g : it->second)
        if (g->enabled()) emit(*g);
    const auto& kids = o->children();
    for (size_t i = kids.size(); i-- > 0;) stack_.push_back(kids[i]);
  }
}

void UISystem::emit(const Graphic& g) {
  Color c = g.drawColor();
  if (c.a <= 0) return;
  const UIRect* r = g.rectIfAny();
  if (!r) return;
  // Every quad lies in the object's x-y plane: corners are origin + x * axisX + y * axisY.
  const Mat4& m = g.object()->localToWorld();
  const Vec3 ax(m[0]), ay(m[1]), origin(m[3]);
  auto quad = [&](Vec2 lo, Vec2 hi, Vec2 uvMin, Vec2 uvMax, const TextureRef& tex) {
    UiQuad& q = list_.quads.emplace_back();
    Vec3 x0 = ax * lo.x, x1 = ax * hi.x, y0 = origin + ay * lo.y, y1 = origin + ay * hi.y;
    q.corners[0] = y0 + x0;
    q.corners[1] = y0 + x1;
    q.corners[2] = y1 + x1;
    q.corners[3] = y1 + x0;
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = c;
    q.texture = tex;
    q.source = &g;
  };
  if (g.kind() == Graphic::Kind::Image) {
    Vec2 lo = r->localMin(), hi = r->localMax();
    if (hi.x > lo.x && hi.y > lo.y) quad(lo, hi, {0, 0}, {1, 1}, static_cast<const Image&>(g).drawPicture());
  } else {
    const auto& text = static_cast<const Text&>(g);
    if (text.text().empty() || text.fontSize() <= 0) return;
    const TextLayout& layout = text.layout();
    const TextureRef& atlas = text.font()->atlas();
    for (const GlyphQuad& gq : layout.quads) quad(gq.min, gq.max, gq.uvMin, gq.uvMax, atlas);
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
