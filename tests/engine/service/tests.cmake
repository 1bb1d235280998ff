vt_test(test_service engine/service vt_service)
