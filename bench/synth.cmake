vt_bench(synth SOURCES synth_bench.cpp LIBS vt_content)
