vt_add_module(vt_service service DEPS vt_core vt_storage)
list(APPEND VT_ENGINE_MODULES vt_service)
