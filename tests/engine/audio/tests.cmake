vt_test(test_audio engine/audio vt_audio)
# The end-to-end check runs the game itself with --audio-out.
add_dependencies(test_audio voidtrek)
target_compile_definitions(test_audio PRIVATE VOIDTREK_BINARY="$<TARGET_FILE:voidtrek>")
