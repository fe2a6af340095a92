#include "Showroom.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

SD_PROPERTY_TABLE(Showroom)

void Showroom::start() {
    m_since = engine::time().time();
}

double Showroom::angle() const {
    return static_cast<double>(startAngle) + static_cast<double>(degreesPerSecond) * (engine::time().time() - m_since);
}

void Showroom::lateUpdate() {
    if (engine::Engine::current().isPictureDue()) pose();
}

void Showroom::pose() {
    if (turntable) turntable->transform().setLocalEulerAngles({0.0f, static_cast<float>(std::fmod(angle(), 360.0)), 0.0f});
    if (!lens) return;

    // The view's middle and half-size as fractions of the screen's half-size (y up).
    const auto& app = engine::app();
    const float width = static_cast<float>(std::max(app.screenWidth(), 1));
    const float screenHeight = static_cast<float>(std::max(app.screenHeight(), 1));
    glm::vec2 middle(0.0f), half(1.0f);
    if (view && view->screenRect().width > 0.0f && view->screenRect().height > 0.0f) {
        const engine::Rect& r = view->screenRect();
        middle = {(r.center().x - width * 0.5f) / (width * 0.5f), (screenHeight * 0.5f - r.center().y) / (screenHeight * 0.5f)};
        half = {r.width / width, r.height / screenHeight};
    }

    // Far enough that the car's turning length fits across the view and its height (with the top
    // seen from above) fits up it, its nearest end included, which looks the largest.
    const float tanHalf = std::tan(glm::radians(lens->fieldOfView * 0.5f));
    const float aspect = width / screenHeight;
    const float lift = glm::radians(elevation);
    const float across = reach / (tanHalf * aspect * half.x * fill);
    const float up = reach + (height * 0.5f * std::cos(lift) + reach * std::sin(lift)) / (tanHalf * half.y * fill);
    const float distance = std::max(across, up);

    const float turn = glm::radians(azimuth);
    const glm::vec3 back{std::sin(turn) * std::cos(lift), std::sin(lift), std::cos(turn) * std::cos(lift)};
    const glm::vec3 eye = focus + back * distance;
    // Looking past the car by as much as puts it at the view's middle.
    const glm::vec3 forward = -back;
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 upward = glm::cross(forward, right);
    const glm::vec3 aim = focus - right * (middle.x * distance * tanHalf * aspect) - upward * (middle.y * distance * tanHalf);
    lens->transform().setPosition(eye);
    lens->transform().lookAt(aim);
}

} // namespace game
