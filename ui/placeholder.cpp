namespace deskdarts_ui_placeholder {}
