vt_bench(achievements SOURCES achievements_bench.cpp LIBS vt_content)
