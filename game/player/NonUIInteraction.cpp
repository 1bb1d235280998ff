/*
 * Pointer events that have a target are passed on to the hover and click methods, which swap the
 * object's shared material and write to the text. A single slot holds the material to put back, so
 * an object's exit has to come before the next one's enter.
 */
#include "game/player/NonUIInteraction.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace game {

void NonUIInteraction::say(const std::string& text) {
  if (vt::ui::Text* t = outText.get()) t->setText(text);
}

void NonUIInteraction::onHoverEnter(vt::Object& t) {
  if (auto* r = t.getComponent<vt::MeshRenderer>()) {
    oldHoverMat_ = r->sharedMaterial();
    if (yellowMat) r->setSharedMaterial(yellowMat);
  }
  say("hovering over: " + t.name());
}

void NonUIInteraction::onHoverExit(vt::Object& t) {
  // Without a material saved on enter there is nothing to put back.
  if (auto* r = t.getComponent<vt::MeshRenderer>(); r && oldHoverMat_) r->setSharedMaterial(oldHoverMat_);
  oldHoverMat_.reset();
  say("end over: " + t.name());
}

void NonUIInteraction::onSelected(vt::Object& t) { say("clicked on: " + t.name()); }

void NonUIInteraction::onPointerEnter(vt::ui::PointerEventData& e) {
  if (e.target) onHoverEnter(*e.target);
}

void NonUIInteraction::onPointerExit(vt::ui::PointerEventData& e) {
  if (e.target) onHoverExit(*e.target);
}

void NonUIInteraction::onPointerClick(vt::ui::PointerEventData& e) {
  if (e.target) onSelected(*e.target);
}

}  // namespace game
