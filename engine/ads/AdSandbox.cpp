#include "AdSandbox.h"

#include "AdOverlay.h"
#include "engine/core/CaughtError.h"

#include <algorithm>
#include <exception>

namespace engine::ads {

namespace {
constexpr const char* kSettingsResource = "AdSandbox";
}

void deliver(std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        Debug::logError("Ad sandbox: ", what, " raised: ", describeCaughtException());
    }
}

AdSandbox::AdSandbox(Engine& engine) : m_engine(engine), m_overlay(std::make_unique<AdOverlay>(engine)) {
    loadSettings();
}

AdSandbox::~AdSandbox() = default;

AdSandbox& AdSandbox::of(Engine& engine) {
    if (auto* sandbox = engine.module<AdSandbox>()) return *sandbox;
    return engine.addModule<AdSandbox>();
}

void AdSandbox::loadSettings() {
    // With no text, or text that fails to parse, m_settings keeps its defaults; parse() gives a
    // whole result or none, so a bad document is never half applied.
    auto text = resources().loadText(kSettingsResource);
    if (!text) {
        Debug::log("Ad sandbox: no ", kSettingsResource, " resource; every network fills after ",
                   NetworkSandbox{}.loadSeconds, " s");
        return;
    }
    std::string error;
    if (auto parsed = SandboxSettings::parse(*text, error)) {
        m_settings = std::move(*parsed);
    } else {
        Debug::logWarning("Ad sandbox: the ", kSettingsResource, " resource is ignored (", error,
                          "); every network uses the defaults");
    }
}

NetworkSandbox& AdSandbox::network(std::string_view name) {
    // An unlisted name gets an entry with the defaults, so the caller has something to change.
    // References into a std::map stay valid when other networks are added.
    auto it = m_settings.networks.find(name);
    if (it == m_settings.networks.end())
        it = m_settings.networks.emplace(std::string(name), NetworkSandbox{}).first;
    return it->second;
}

void AdSandbox::after(double realSeconds, std::function<void()> call) {
    const double now = m_engine.time().unscaledTime();
    // A negative delay counts as 0. The running order number separates timers that fall due at the
    // same time.
    m_timers.push_back({now + std::max(0.0, realSeconds), m_nextOrder++, std::move(call)});
}

void AdSandbox::beginFrame() {
    const double now = m_engine.time().unscaledTime();
    // Answers asked for while these are delivered wait for a later frame.
    std::vector<Timer> due;
    // Timers still waiting are kept at the front. The due ones move to their own vector before any
    // runs, because a callback may call after() and so grow m_timers during the loop.
    auto split =
        std::stable_partition(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.due > now; });
    std::move(split, m_timers.end(), std::back_inserter(due));
    m_timers.erase(split, m_timers.end());
    // Earliest first, then in the order asked: due 4.8 runs before due 5.0, and of two due at 5.0
    // the one queued first runs first.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& timer : due)
        deliver("a network callback", timer.call);

    // Shown at 10 with a 3 second wait, an ad has 1.5 seconds left at 11.5.
    if (m_shown) m_overlay->update(canCloseShownAd(), m_shown->shownAt + m_settings.closeAfterSeconds - now);
}

// The screen -----------------------------------------------------------------------------------

bool AdSandbox::present(std::string network, AdKind kind, std::function<void()> onClosed) {
    if (m_shown) {
        Debug::logWarning("Ad sandbox: ", network, " cannot show an ad while ", m_shown->network,
                          "'s is on screen");
        return false;
    }
    m_shown =
        std::make_unique<ShownAd>(ShownAd{std::move(network), kind, m_engine.time().unscaledTime()});
    m_onShownClosed = std::move(onClosed);
    Debug::log("Ad sandbox: test ad of ", m_shown->network, " on screen");
    m_overlay->show(*m_shown, [this] { closeShownAd(); });
    // Fills in the countdown at once instead of leaving it empty until the next beginFrame(); with
    // a wait of 0 the close button is there immediately.
    m_overlay->update(canCloseShownAd(), m_settings.closeAfterSeconds);
    return true;
}

bool AdSandbox::canCloseShownAd() const {
    return m_shown &&
           m_engine.time().unscaledTime() - m_shown->shownAt >= m_settings.closeAfterSeconds;
}

bool AdSandbox::closeShownAd() {
    if (!canCloseShownAd()) return false;
    Debug::log("Ad sandbox: test ad of ", m_shown->network, " closed");
    // From here present() accepts a new ad, so the close callback can already show the next one.
    m_shown.reset();
    m_overlay->hide();
    // The network hears of it in the next frame, as a real one would call back.
    if (auto closed = std::exchange(m_onShownClosed, {})) after(0.0, std::move(closed));
    return true;
}

int AdSandbox::addBanner(std::string network) {
    // A new banner starts invisible, so nothing needs redrawing yet.
    m_banners.push_back({m_nextBannerSlot, std::move(network)});
    // Numbers start at 1 and are not reused after removal, which leaves 0 free to mean "no slot"
    // for callers.
    return m_nextBannerSlot++;
}

void AdSandbox::setBannerVisible(int slot, bool visible) {
    for (auto& banner : m_banners) {
        // Skips calls that change nothing, since each redraw rebuilds all the strips.
        if (banner.slot == slot && banner.isVisible != visible) {
            banner.isVisible = visible;
            bannersChanged();
        }
    }
}

void AdSandbox::removeBanner(int slot) {
    auto it =
        std::find_if(m_banners.begin(), m_banners.end(), [&](const Banner& b) { return b.slot == slot; });
    if (it == m_banners.end()) return;
    m_banners.erase(it);
    bannersChanged();
}

std::vector<std::string> AdSandbox::visibleBanners() const {
    std::vector<std::string> out;
    for (const auto& banner : m_banners)
        if (banner.isVisible) out.push_back(banner.network);
    return out;
}

void AdSandbox::bannersChanged() {
    m_overlay->showBanners(visibleBanners());
}

} // namespace engine::ads
