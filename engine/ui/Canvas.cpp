#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

SD_PROPERTY_TABLE(Canvas)

float Canvas::scaleFor(glm::vec2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Without a usable reference size there is nothing to divide by.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blend in log space: a screen twice as wide and half as high is neither bigger nor smaller.
    const float logWidth = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution.x);
    const float logHeight = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution.y);
    // The smaller ratio wins, so both sides fit: 2560x720 against 1280x720 gives logs 1 and 0,
    // hence scale 1.
    if (scaleMode == ScaleMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // The same screen with match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace engine
