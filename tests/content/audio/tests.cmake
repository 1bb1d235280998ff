vt_test(test_synth content/audio vt_content)
