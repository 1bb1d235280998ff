#pragma once

namespace vt {
class Object;
}

namespace content {

/// A small panel to try the UI on: a title, two buttons and a status line that tells what was clicked.
vt::Object* buildUiPanel(vt::Object* parent);

}  // namespace content
