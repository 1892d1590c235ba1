namespace deskdarts_art_placeholder {}
