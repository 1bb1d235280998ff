vt_test(test_game_ui game/ui vt_game)
vt_test(test_panel_pictures game/ui/pictures vt_content)
