#include "Image.h"

#include "RectTransform.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

SD_PROPERTY_TABLE(Image)

void Image::setFillAmount(float amount) {
    // std::clamp would let NaN through, so non-finite amounts become 0 first; positive infinity
    // also gives 0, not 1.
    m_fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::setNativeSize() {
    if (!sprite) return;
    if (auto* rt = getComponent<RectTransform>()) {
        // A stretched rectangle keeps its anchors; the size then adds to the anchors' span.
        if (rt->anchorMin == rt->anchorMax) rt->sizeDelta = sprite->rect.size();
    }
}

bool Image::isHitAt(glm::vec2 uv) const {
    if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || !sprite->texture) return true;
    // uvAt maps the point into the sprite's part of the texture; the fill amount plays no part in
    // the test.
    return sprite->texture->alphaAt(sprite->uvAt(uv)) >= alphaHitTestMinimumThreshold;
}

} // namespace engine
