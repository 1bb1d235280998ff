vt_test(test_game_body game/body vt_game vt_content)
