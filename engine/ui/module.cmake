vt_add_module(vt_ui ui DEPS vt_core vt_automation vt_render vt_physics)
list(APPEND VT_ENGINE_MODULES vt_ui)
