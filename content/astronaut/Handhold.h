#pragma once
// Makes a handle bar grabbable: a reach zone the hands fly into, the points each glove closes on, the hints
// ("grab" until held, "let go" while held) and the body it welds to.
namespace vt {
class Object;
}

namespace game {
class grabTrigger;
}

namespace content {

/// Fits `handle` (a bar along its x axis, on `body`) with a grab trigger; the body is pulled to `playerAnchor`.
game::grabTrigger* fitHandhold(vt::Object* handle, vt::Object* body, vt::Object* playerAnchor);

}  // namespace content
