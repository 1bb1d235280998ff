vt_test(test_anim engine/anim vt_anim)
