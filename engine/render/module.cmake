# Rendering: OpenGL 3.3 core through libepoxy, headless contexts from EGL (Mesa), windows from SDL2,
# pictures through stb, text through FreeType.
pkg_check_modules(VT_EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
pkg_check_modules(VT_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(VT_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VT_SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
vt_add_module(vt_render render DEPS vt_core vt_automation
              SYSTEM_DEPS PkgConfig::VT_EPOXY PkgConfig::VT_EGL PkgConfig::VT_FREETYPE PkgConfig::VT_SDL2)
target_include_directories(vt_render SYSTEM PRIVATE /usr/include/stb)
target_compile_definitions(vt_render PRIVATE VOIDTREK_FONT_DIR="/usr/share/fonts/truetype/dejavu")
list(APPEND VT_ENGINE_MODULES vt_render)
