/*
 * Passes the one resource store to four registration functions in turn, skin icons first and
 * interface icons last.
 */
#include "art/picture_registry.h"

#include "art/environments.h"
#include "art/flags.h"
#include "art/skin_icons.h"
#include "art/ui_icons.h"

namespace art {

void RegisterArtPictures(engine::Resources& resources) {
  RegisterSkinIcons(resources);
  RegisterEnvironmentIcons(resources);
  RegisterFlags(resources);
  RegisterUiIcons(resources);
}

}  // namespace art
