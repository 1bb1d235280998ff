vt_test(test_vr engine/vr vt_vr)
