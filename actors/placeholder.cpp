namespace deskdarts_actors_placeholder {}
