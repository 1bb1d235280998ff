vt_test(test_content_sounds content/sounds vt_content)
