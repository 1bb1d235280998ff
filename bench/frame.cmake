vt_bench(frame SOURCES frame_bench.cpp LIBS vt_content)
