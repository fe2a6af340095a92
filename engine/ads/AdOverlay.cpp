#include "AdOverlay.h"

#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"

#include <cmath>

namespace engine::ads {

namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
constexpr Color kBanner{0.95f, 0.78f, 0.20f, 1.0f};
constexpr Color kBannerText{0.10f, 0.08f, 0.02f, 1.0f};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1.0f};
constexpr float kBannerHeight = 56.0f;


} // namespace

const char* nameOf(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return "Interstitial";
    case AdKind::Video:
        return "Video";
    case AdKind::Rewarded:
        return "Rewarded video";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "Ad";
}

void AdOverlay::show(const ShownAd& ad, std::function<void()> closeButton) {
    hide();
    GameObject& root = ui::canvas(m_engine.persistentScene(), kAdObjectName, kAdSortingOrder);
    m_ad = &root;
    ui::panel(root, "Backdrop", {Anchor::Stretch, {0, 0}, {0, 0}}, kBackdrop);
    ui::text(root, "Title", "Test ad", {Anchor::Center, {0, 70}, {900, 110}}, 84).fontStyle =
        Text::FontStyle::Bold;
    ui::text(root, "Network", ad.network, {Anchor::Center, {0, -30}, {900, 60}}, 44);
    ui::text(root, "Kind", nameOf(ad.kind), {Anchor::Center, {0, -85}, {900, 40}}, 26,
             TextAnchor::MiddleCenter, kMuted);
    ui::text(root, "Countdown", "", {Anchor::TopRight, {-30, -30}, {220, 50}}, 24, TextAnchor::MiddleRight,
             kMuted);
    Button& close = ui::button(root, "Close", "Close", {Anchor::TopRight, {-30, -30}, {160, 56}});
    close.onClick.addListener(std::move(closeButton));
    close.gameObject().setActive(false);
    // The ad owns the screen: the pointer, the keys and the back key reach nothing under it, and
    // the back key closes it once it can be closed, as its close button does.
    root.addComponent<ModalScreen>().backButton = &close;
    m_shownSecondsLeft = -1;
}

void AdOverlay::update(bool isClosable, double secondsLeft) {
    GameObject* root = m_ad.get();
    if (!root) return;
    GameObject* close = root->findChild("Close");
    GameObject* countdown = root->findChild("Countdown");
    if (close && close->activeSelf() != isClosable) close->setActive(isClosable);
    if (countdown) countdown->setActive(!isClosable);
    // Rounded up, so 2.1 seconds left reads as 3 and the count does not reach 0 early; a negative
    // remainder counts as 0.
    const int seconds = isClosable ? 0 : static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
    if (countdown && seconds != m_shownSecondsLeft) {
        m_shownSecondsLeft = seconds;
        if (auto* text = countdown->getComponent<Text>()) text->text = "Close in " + std::to_string(seconds);
    }
}

void AdOverlay::hide() {
    if (GameObject* root = m_ad.get()) m_engine.destroy(*root);
    m_ad.reset();
}

void AdOverlay::showBanners(const std::vector<std::string>& networks) {
    // The old canvas goes before the empty check, which is how the last banner disappears.
    if (GameObject* old = m_banners.get()) m_engine.destroy(*old);
    m_banners.reset();
    if (networks.empty()) return;
    GameObject& root = ui::canvas(m_engine.persistentScene(), kBannersObjectName, kBannerSortingOrder);
    m_banners = &root;
    float top = 0.0f;
    for (const auto& network : networks) {
        GameObject& strip = ui::rect(root, "Banner " + network, {Anchor::Top, {0, -top}, {0, kBannerHeight}});
        // As wide as the screen, whatever its shape.
        auto* rt = strip.getComponent<RectTransform>();
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
        // With the pivot on the top edge, -top places the upper edge of each strip: 0, then -56,
        // then -112.
        rt->pivot = {0.5f, 1.0f};
        rt->sizeDelta = {0.0f, kBannerHeight};
        strip.addComponent<Image>().color = kBanner;
        ui::text(strip, "Text", "Test banner  -  " + network, {Anchor::Stretch, {0, 0}, {0, 0}}, 24,
                 TextAnchor::MiddleCenter, kBannerText);
        top += kBannerHeight;
    }
}

} // namespace engine::ads
