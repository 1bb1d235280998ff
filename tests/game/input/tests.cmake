vt_test(test_game_input game/input vt_game)
