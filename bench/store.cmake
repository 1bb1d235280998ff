vt_bench(store SOURCES store_bench.cpp LIBS vt_storage)
