vt_add_module(vt_vr vr DEPS vt_core)
list(APPEND VT_ENGINE_MODULES vt_vr)
