#pragma once
// OpenGL 3.3 core entry points (libepoxy resolves them for whichever context is current). Internal to the renderer.
#include <epoxy/gl.h>
