vt_bench(anim_audio SOURCES anim_audio_bench.cpp LIBS vt_anim vt_audio vt_core)
