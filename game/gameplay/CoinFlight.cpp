#include "CoinFlight.h"

#include "engine/core/Engine.h"
#include "engine/core/PropertyTable.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

namespace game {

SD_PROPERTY_TABLE(CoinFlight)

void CoinFlight::awake() {
    if (!icon) return;
    const auto* look = icon->gameObject().getComponent<engine::Image>();
    for (int i = 0; i < mostInFlight; ++i) {
        // Copies of the counter's own picture.
        auto& coin = engine::ui::image(icon->gameObject(), "FlyingCoin" + std::to_string(i),
                                       {engine::Anchor::Center, {0.0f, 0.0f}, icon->sizeDelta},
                                       look ? look->sprite : nullptr,
                                       look ? look->color : engine::Color{1.0f, 0.84f, 0.15f, 1.0f});
        coin.raycastTarget = false;
        coin.gameObject().setActive(false);
        m_coins.emplace_back(&coin.gameObject());
    }
}

void CoinFlight::launch(const glm::vec3& world) {
    if (mostInFlight <= 0) return;
    if (static_cast<int>(m_flights.size()) >= mostInFlight) m_flights.erase(m_flights.begin());
    m_flights.push_back({engine::time().time(), world});
}

int CoinFlight::inFlight() const {
    const double now = engine::time().time();
    return static_cast<int>(std::count_if(m_flights.begin(), m_flights.end(), [&](const Flight& f) {
        return now - f.time < static_cast<double>(flightSeconds);
    }));
}

void CoinFlight::lateUpdate() {
    if (m_flights.empty() || !icon) return;
    const double now = engine::time().time();
    const auto isLanded = [&](const Flight& f) { return now - f.time >= static_cast<double>(flightSeconds); };
    m_flights.erase(std::remove_if(m_flights.begin(), m_flights.end(), isLanded), m_flights.end());
    if (!engine::Engine::current().isPictureDue()) return;

    // From the screen point the coin was seen at to the counter, in the counter's own units.
    const auto* ui = gameObject().engine().module<engine::UiSystem>();
    const engine::UiElement* counter = ui ? ui->layout().find(&icon->gameObject()) : nullptr;
    auto* renderer = gameObject().engine().module<engine::Renderer>();
    engine::Camera* view = renderer ? renderer->viewCamera() : nullptr;
    for (std::size_t i = 0; i < m_coins.size(); ++i) {
        engine::GameObject* coin = m_coins[i].get();
        if (!coin) continue;
        if (i >= m_flights.size() || !counter) {
            if (coin->activeSelf()) coin->setActive(false);
            continue;
        }
        const Flight& f = m_flights[i];
        const float t = std::clamp(static_cast<float>((now - f.time) / static_cast<double>(flightSeconds)), 0.0f, 1.0f);
        const glm::vec2 screen = ui->layout().screenSize();
        const glm::vec2 centre = counter->screenRect.center();
        glm::vec2 start = centre + glm::vec2(-0.3f, 0.5f) * screen; // unseen: from low in the picture
        if (view)
            if (auto seen = view->worldToScreenPoint(f.from, static_cast<int>(screen.x), static_cast<int>(screen.y)))
                start = glm::vec2(*seen);
        const glm::vec2 scale = glm::max(counter->pixelScale, glm::vec2(1e-3f));
        const glm::vec2 offset = (start - centre) / scale;
        // Fast off the track, easing into the counter.
        const float left = (1.0f - t) * (1.0f - t);
        auto* rect = coin->getComponent<engine::RectTransform>();
        if (rect) rect->anchoredPosition = glm::vec2(offset.x, -offset.y) * left;
        coin->transform().setLocalScale(glm::vec3(1.0f + 0.8f * left, 1.0f + 0.8f * left, 1.0f));
        if (!coin->activeSelf()) coin->setActive(true);
    }
}

} // namespace game
