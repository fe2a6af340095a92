#include "ImageAlphaHitThreshold.h"

#include "engine/ui/Image.h"

namespace game {

SD_PROPERTY_TABLE(ImageAlphaHitThreshold)

void ImageAlphaHitThreshold::start() {
    theButton = gameObject().getComponent<engine::Image>();
    if (theButton) theButton->alphaHitTestMinimumThreshold = kHitThreshold;
}

} // namespace game
