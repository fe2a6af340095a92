#include "AdColony.h"

#include "AdSandbox.h"

#include <algorithm>

namespace engine::ads {

namespace {

struct AdColonyState {
    AdColony::Events events;
    bool isConfigured = false;
    std::vector<std::string> zones;
};

AdColonyState& adColonyState() {
    return AdSandbox::of(Engine::current()).state<AdColonyState>();
}
const NetworkSandbox& adColonySandbox() {
    return AdSandbox::of(Engine::current()).network(AdColony::kNetwork);
}

bool knowsZone(const std::string& zoneId) {
    const auto& zones = adColonyState().zones;
    return !zoneId.empty() && std::find(zones.begin(), zones.end(), zoneId) != zones.end();
}

} // namespace

AdColony::Events& AdColony::events() {
    return adColonyState().events;
}

void AdColony::configure(std::string appId, const AdColonyAppOptions&, const AdColonyUserMetadata&,
                         std::vector<std::string> zoneIds) {
    AdColonyState& s = adColonyState();
    if (appId.empty()) {
        Debug::logWarning("AdColony sandbox: no application identifier, the SDK is not configured");
        return;
    }
    std::erase(zoneIds, std::string());
    s.isConfigured = true;
    s.zones = zoneIds;
    AdSandbox::of(Engine::current()).after(adColonySandbox().loadSeconds, [zoneIds] {
        std::vector<AdColonyZone> zones;
        for (const auto& id : zoneIds)
            zones.push_back({id, true});
        adColonyState().events.onConfigurationCompleted.invoke(zones);
    });
}

bool AdColony::isConfigured() {
    return adColonyState().isConfigured;
}

void AdColony::requestInterstitialAd(std::string zoneId, const AdColonyAdOptions&) {
    AdSandbox& sandbox = AdSandbox::of(Engine::current());
    const NetworkSandbox& behaviour = adColonySandbox();
    sandbox.after(behaviour.loadSeconds, [zoneId] {
        AdColonyState& s = adColonyState();
        if (!s.isConfigured || !knowsZone(zoneId) || !adColonySandbox().fill) {
            s.events.onRequestInterstitialFailedWithZone.invoke(zoneId);
            return;
        }
        auto ad = std::make_shared<AdColonyInterstitial>(AdColonyInterstitial{zoneId});
        s.events.onRequestInterstitial.invoke(ad);
        if (const double expiry = adColonySandbox().expireSeconds; expiry > 0.0) {
            std::weak_ptr<AdColonyInterstitial> weak = ad;
            AdSandbox::of(Engine::current()).after(expiry, [weak] {
                auto expiring = weak.lock();
                if (!expiring || expiring->isShown) return;
                expiring->expired = true;
                adColonyState().events.onExpiring.invoke(expiring);
            });
        }
    });
}

void AdColony::showAd(const AdColonyInterstitialRef& ad) {
    if (!ad || ad->isShown || ad->expired) {
        Debug::logWarning("AdColony sandbox: that interstitial ", !ad           ? "does not exist"
                                                                  : ad->isShown ? "has been shown"
                                                                                : "has expired");
        return;
    }
    if (!AdSandbox::of(Engine::current()).present(kNetwork, AdKind::Interstitial,
                                      [ad] { adColonyState().events.onClosed.invoke(ad); }))
        return;
    ad->isShown = true;
    AdSandbox::of(Engine::current()).after(0.0, [ad] { adColonyState().events.onOpened.invoke(ad); });
}

void AdColony::requestAdView(std::string zoneId, AdColonyAdSize, AdColonyAdPosition,
                             const AdColonyAdOptions&) {
    AdSandbox::of(Engine::current()).after(adColonySandbox().loadSeconds, [zoneId] {
        auto view = std::make_shared<AdColonyAdView>(zoneId);
        AdColonyState& s = adColonyState();
        if (!s.isConfigured || zoneId.empty() || !adColonySandbox().bannerFill) {
            s.events.onAdViewFailedToLoad.invoke(view);
            return;
        }
        view->m_slot = AdSandbox::of(Engine::current()).addBanner(kNetwork);
        AdSandbox::of(Engine::current()).setBannerVisible(view->m_slot, true);
        s.events.onAdViewLoaded.invoke(view);
    });
}

void AdColonyAdView::show() {
    m_isShown = true;
    if (!m_isDestroyed && m_slot) AdSandbox::of(Engine::current()).setBannerVisible(m_slot, true);
}

void AdColonyAdView::hide() {
    m_isShown = false;
    if (m_slot) AdSandbox::of(Engine::current()).setBannerVisible(m_slot, false);
}

void AdColonyAdView::destroy() {
    m_isDestroyed = true;
    if (m_slot) AdSandbox::of(Engine::current()).removeBanner(m_slot);
    m_slot = 0;
}

} // namespace engine::ads
