vt_test(test_ui engine/ui vt_ui)
