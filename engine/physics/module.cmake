# Rigid bodies, colliders, triggers, contacts, layers, ray casts and joints on Bullet 3.
# Bullet stays behind this module's own API: its headers appear only in engine/physics/detail and the .cpp files.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
vt_add_module(vt_physics physics DEPS vt_core vt_automation SYSTEM_DEPS PkgConfig::BULLET)
list(APPEND VT_ENGINE_MODULES vt_physics)
