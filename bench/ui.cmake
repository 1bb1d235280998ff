vt_bench(ui SOURCES ui_bench.cpp LIBS vt_ui)
