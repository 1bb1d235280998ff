vt_test(test_achievements game/achievements vt_game vt_content)
