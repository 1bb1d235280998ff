vt_bench(body SOURCES body_bench.cpp LIBS vt_content)
