/*
 * Builds UI objects in layers: createRectObject() makes the object and its rectangle,
 * createImage() and createText() add a graphic to it, and createButton() adds a Button to an
 * image. Apart from createCanvas(), the builders read the world and layer from `parent`, so it
 * must not be null.
 */
#include "engine/ui/Builders.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace vt::ui {

Canvas* createCanvas(World& w, const std::string& name, Vec2 size, float metresPerUnit, int layer, Object* parent) {
  Object* o = w.createObject(name, parent);
  o->setLayer(layer);
  // The scale turns units into metres: a 400 by 300 canvas at 0.001 is 0.4 by 0.3 metres.
  o->setLocalScale(Vec3(metresPerUnit));
  o->addComponent<UIRect>(size);
  return o->addComponent<Canvas>();
}

Object* createRectObject(Object* parent, const std::string& name, Vec2 position, Vec2 size) {
  Object* o = parent->world().createObject(name, parent);
  o->setLayer(parent->layer());
  o->setLocalPosition({position, 0});
  o->addComponent<UIRect>(size);
  return o;
}

Image* createImage(Object* parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
  auto* img = createRectObject(parent, name, position, size)->addComponent<Image>();
  img->setColor(color);
  return img;
}

Text* createText(Object* parent, const std::string& name, Vec2 position, Vec2 size, std::string text, float fontSize,
                 TextAnchor alignment, Color color) {
  auto* t = createRectObject(parent, name, position, size)->addComponent<Text>(std::move(text));
  t->setFontSize(fontSize);
  t->setAlignment(alignment);
  t->setColor(color);
  return t;
}

Button* createButton(Object* parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
  Image* img = createImage(parent, name, position, size, color);
  // No target is set: the button finds the image through targetGraphic(), so the image has to be
  // added first.
  return img->object()->addComponent<Button>();
}

}  // namespace vt::ui
