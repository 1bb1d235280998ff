vt_bench(physics SOURCES physics_bench.cpp LIBS vt_physics vt_core PkgConfig::BULLET)
