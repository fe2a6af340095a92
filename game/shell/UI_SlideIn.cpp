#include "UI_SlideIn.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

namespace {

/// The smooth step from `from` to `to` at `t` (0..1): 3t² − 2t³ of the way.
float smoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

} // namespace

SD_PROPERTY_TABLE(UI_SlideIn)

void UI_SlideIn::bindMethods(engine::MethodTable& t) {
    t.bind("OpenWindow", &UI_SlideIn::OpenWindow);
    t.bind("CloseWindow", &UI_SlideIn::CloseWindow);
}

void UI_SlideIn::awake() {
    rectObject = gameObject().getComponent<engine::RectTransform>();
    if (rectObject) startingPosition = anchoredPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::OpenWindow() {
    const auto width = static_cast<float>(engine::app().screenWidth());
    const auto height = static_cast<float>(engine::app().screenHeight());
    switch (slideType) {
    // On a screen 1080 high, a window resting at y = 100 starts from -1180 here, and from 1180 in
    // the next case.
    case SlideType::FromBottom: startingPosition.y = -height - startingPosition.y; break;
    case SlideType::FromTop: startingPosition.y = height + startingPosition.y; break;
    case SlideType::FromLeft: startingPosition.x = -width - startingPosition.x; break;
    case SlideType::FromRight: startingPosition.x = width + startingPosition.x; break;
    }
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::update() {
    // Each frame covers a share of the distance still left, so the slide slows as it nears the
    // target. With `smooth` at 0.1 the share is 0.01 × 2.8 = 2.8%; 0 stands still and 1 arrives at
    // once.
    if (isHorizontal()) startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
    else startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::CloseWindow() {
    // Changes only the target, leaving the movement to `update`: a height of 1080 gives y = 1350.
    anchoredPosition.y = static_cast<float>(engine::app().screenHeight()) * 1.25f;
}

} // namespace game
