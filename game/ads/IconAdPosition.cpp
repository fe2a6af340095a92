/*
 * Places this object at a marker object's position once, in start(). With no marker, or when the
 * name lookup finds this object itself, it stays where it is.
 */
#include "IconAdPosition.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace game {

void IconAdPosition::start() {
    engine::GameObject* marker = engine::GameObject::find(kMarkerName);
    if (!marker || marker == &gameObject()) return;
    transform().setLocalPosition(marker->transform().localPosition());
    // UI objects are placed by their rectangles.
    auto* own = getComponent<engine::RectTransform>();
    auto* target = marker->getComponent<engine::RectTransform>();
    // The anchors go with the offset so that it is measured from the same points as the marker's.
    if (own && target) {
        own->anchorMin = target->anchorMin;
        own->anchorMax = target->anchorMax;
        own->anchoredPosition = target->anchoredPosition;
    }
}

} // namespace game
