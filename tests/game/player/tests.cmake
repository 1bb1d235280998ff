vt_test(test_game_player game/player vt_game vt_content)
