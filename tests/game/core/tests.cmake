vt_test(test_game_core game/core vt_game)
