#include "TradeToasts.h"

#include "game/state/Wallet.h"

#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>

namespace game {

namespace ui = engine::ui;
using engine::Anchor;

namespace {

// The style guide's window fill inside a gold edge, the text in gold: 13:1 on the window.
constexpr engine::Color kEdge{1.0f, 0.84f, 0.15f, 1.0f};
constexpr engine::Color kWindow{0.10f, 0.13f, 0.20f, 1.0f};
constexpr engine::Color kGoldText{1.0f, 0.84f, 0.15f, 1.0f};
constexpr int kFontSize = 30;
constexpr float kHeight = 56.0f;

// As wide as its text and a margin, so a short toast leaves the balance beside the title in
// sight (the store's stands right of the middle); never narrower than a short word's band.
float widthFor(const std::string& text) {
    const float measured = engine::UiPainter::measureText(text, 2000.0f, static_cast<float>(kFontSize), true, false).x;
    return measured > 0.0f ? std::max(240.0f, measured + 56.0f) : 560.0f;
}

} // namespace

TradeToasts::TradeToasts(engine::Engine& engine) : m_engine(engine) {
    // The scenes go before the modules when the engine ends, so no trade is told to a module gone.
    engine.local<state::TradeNotice>().show = [this](const std::string& text) { show(text); };
}

void TradeToasts::show(const std::string& text) {
    m_shownAt = m_engine.time().unscaledTime();
    if (m_toast && m_text && m_edge) {
        m_toast->setActive(true);
        m_text->text = text;
        m_edge->sizeDelta.x = widthFor(text);
        if (m_fade) m_fade->alpha = 1.0f;
        return;
    }
    // Built where the trade was made, so it goes with that scene.
    auto& canvas = ui::canvas(m_engine.activeScene(), "TradeToast", kSortingOrder);
    auto& group = canvas.addComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    // Under the strip a banner ad takes along the top edge.
    auto& edge = ui::panel(canvas, "Edge", {Anchor::Top, {0, -66}, {widthFor(text), kHeight}}, kEdge);
    edge.raycastTarget = false;
    auto& band = ui::panel(edge.gameObject(), "Band", {Anchor::Stretch, {0, 0}, {-6, -6}}, kWindow);
    band.raycastTarget = false;
    auto& label = ui::text(band.gameObject(), "Text", text, {Anchor::Stretch, {0, 0}, {-20, 0}}, kFontSize,
                           engine::TextAnchor::MiddleCenter, kGoldText);
    label.fontStyle = engine::Text::FontStyle::Bold;
    m_toast = engine::Ref<engine::GameObject>(&canvas);
    m_text = engine::Ref<engine::Text>(&label);
    m_fade = engine::Ref<engine::CanvasGroup>(&group);
    m_edge = engine::Ref<engine::RectTransform>(edge.gameObject().getComponent<engine::RectTransform>());
}

void TradeToasts::beginFrame() {
    if (!m_toast || !m_toast->activeSelf()) return;
    const double age = m_engine.time().unscaledTime() - m_shownAt;
    if (age >= kShownSeconds) {
        m_toast->setActive(false);
        return;
    }
    if (m_fade)
        m_fade->alpha = static_cast<float>(std::clamp((kShownSeconds - age) / kFadeSeconds, 0.0, 1.0));
}

std::string TradeToasts::shownText() const {
    if (!m_toast || !m_toast->activeSelf() || !m_text) return {};
    return m_text->text;
}

} // namespace game
