vt_bench(render SOURCES render_bench.cpp LIBS vt_render vt_automation PkgConfig::VT_EPOXY)
