namespace deskdarts_services_placeholder {}
