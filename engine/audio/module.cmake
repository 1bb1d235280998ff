find_package(OpenAL REQUIRED)
vt_add_module(vt_audio audio DEPS vt_core SYSTEM_DEPS OpenAL::OpenAL)
list(APPEND VT_ENGINE_MODULES vt_audio)
