namespace deskdarts_game_placeholder {}
