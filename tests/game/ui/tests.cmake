vt_test(test_game_ui game/ui vt_game)
