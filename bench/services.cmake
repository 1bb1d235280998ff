vt_bench(services SOURCES services_bench.cpp LIBS vt_content)
