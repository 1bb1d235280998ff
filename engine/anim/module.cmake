vt_add_module(vt_anim anim DEPS vt_core vt_automation)
list(APPEND VT_ENGINE_MODULES vt_anim)
