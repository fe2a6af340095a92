/*
 * Looks up the object's own image at start and sets its hit threshold to the constant; an object
 * without an image is left alone.
 */
#include "ImageAlphaHitThreshold.h"

#include "engine/ui/Image.h"

namespace game {

void ImageAlphaHitThreshold::bindProperties(engine::PropertyTable& t) {
    t.property("theButton", &ImageAlphaHitThreshold::theButton);
    t.property("MinimumThreshold", &ImageAlphaHitThreshold::MinimumThreshold);
}

void ImageAlphaHitThreshold::start() {
    theButton = gameObject().getComponent<engine::Image>();
    if (theButton) theButton->alphaHitTestMinimumThreshold = kHitThreshold;
}

} // namespace game
