vt_test(test_render engine/render vt_render PkgConfig::VT_EPOXY)
