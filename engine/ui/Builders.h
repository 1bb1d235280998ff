#pragma once
// Shorthands for scene builders: UI objects with their rectangle and graphic in one call. Children take their
// parent's layer, so a panel built on a pointer layer has its buttons on it too.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace vt {
class World;
class Object;
}  // namespace vt

namespace vt::ui {

class Canvas;
class Image;
class Button;

/// A world-space canvas object of `size` canvas units, `metresPerUnit` metres per unit, on `layer` (0-31).
Canvas* createCanvas(World& w, const std::string& name, Vec2 size, float metresPerUnit, int layer,
                     Object* parent = nullptr);
/// An object with a rectangle of `size` canvas units at `position` (canvas units, in the parent's frame).
Object* createRectObject(Object* parent, const std::string& name, Vec2 position, Vec2 size);
/// An image: a plain panel in `color` until it gets a picture.
Image* createImage(Object* parent, const std::string& name, Vec2 position, Vec2 size, Color color = {});
/// A text of `fontSize` canvas units.
Text* createText(Object* parent, const std::string& name, Vec2 position, Vec2 size, std::string text,
                 float fontSize, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = {});
/// A button: an image (its target graphic) and a button on one object.
Button* createButton(Object* parent, const std::string& name, Vec2 position, Vec2 size, Color color = {});

}  // namespace vt::ui
