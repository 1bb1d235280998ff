pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
vt_add_module(vt_storage storage DEPS vt_core PkgConfig::SQLITE3)
list(APPEND VT_ENGINE_MODULES vt_storage)
