/*
 * Builds the listing address, encoding the package name so it stays one query value.
 */
#include "StoreListing.h"

#include "ORVASettings.h"
#include "UrlText.h"

namespace game {

std::string StoreListing::url() {
    return "https://play.google.com/store/apps/details?id=" +
           UrlText::encodeComponent(ORVASettings::getANDROID_PACKAGE());
}

} // namespace game
