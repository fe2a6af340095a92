#include "AdMob.h"

#include "AdSandbox.h"

namespace engine::ads {

namespace {

struct AdMobState {
    bool isInitialized = false;
};

const NetworkSandbox& adMobSandbox(AdSandbox& sandbox) {
    return sandbox.network(AdMob::kNetwork);
}

} // namespace

void AdMob::initialize(std::function<void()> done) {
    AdSandbox& sandbox = AdSandbox::of(Engine::current());
    sandbox.state<AdMobState>().isInitialized = true;
    Debug::log("AdMob sandbox: initialised");
    if (done) sandbox.after(0.0, std::move(done));
}

bool AdMob::isInitialized() {
    return AdSandbox::of(Engine::current()).state<AdMobState>().isInitialized;
}

// Interstitials ----------------------------------------------------------------------------------

std::shared_ptr<AdMobInterstitial> AdMobInterstitial::create(std::string unitId) {
    return std::make_shared<AdMobInterstitial>(PrivateTag{}, AdSandbox::of(Engine::current()), std::move(unitId));
}

void AdMobInterstitial::load(const AdMobRequest&) {
    if (m_isDestroyed || m_isLoading) return;
    m_isLoading = true;
    m_isLoaded = false;
    std::weak_ptr<AdMobInterstitial> weak = weak_from_this();
    const std::uint64_t generation = ++m_generation;
    m_sandbox.after(adMobSandbox(m_sandbox).loadSeconds, [weak, generation] {
        auto self = weak.lock();
        if (!self || self->m_isDestroyed || self->m_generation != generation) return;
        self->m_isLoading = false;
        if (self->m_unitId.empty()) {
            self->onFailedToLoad.invoke("no ad unit");
        } else if (!adMobSandbox(self->m_sandbox).fill) {
            self->onFailedToLoad.invoke("no fill");
        } else {
            self->m_isLoaded = true;
            self->onLoaded.invoke();
        }
    });
}

void AdMobInterstitial::show() {
    if (m_isDestroyed || !m_isLoaded) return;
    std::weak_ptr<AdMobInterstitial> weak = weak_from_this();
    if (!m_sandbox.present(AdMob::kNetwork, AdKind::Interstitial, [weak] {
            if (auto self = weak.lock(); self && !self->m_isDestroyed) self->onClosed.invoke();
        }))
        return;
    // An ad is shown once.
    m_isLoaded = false;
}

void AdMobInterstitial::destroy() {
    m_isDestroyed = true;
    m_isLoaded = false;
    m_isLoading = false;
}

// Banners ----------------------------------------------------------------------------------------

std::shared_ptr<AdMobBanner> AdMobBanner::create(std::string unitId, AdMobBannerSize,
                                                 AdMobBannerPosition position) {
    return std::make_shared<AdMobBanner>(PrivateTag{}, AdSandbox::of(Engine::current()), std::move(unitId), position);
}

AdMobBanner::AdMobBanner(PrivateTag, AdSandbox& sandbox, std::string unitId, AdMobBannerPosition position)
    : m_sandbox(sandbox), m_unitId(std::move(unitId)), m_position(position), m_slot(sandbox.addBanner(AdMob::kNetwork)) {}

void AdMobBanner::load(const AdMobRequest&) {
    if (m_isDestroyed || m_isLoading) return;
    m_isLoading = true;
    std::weak_ptr<AdMobBanner> weak = weak_from_this();
    m_sandbox.after(adMobSandbox(m_sandbox).loadSeconds, [weak] {
        auto self = weak.lock();
        if (!self || self->m_isDestroyed) return;
        self->m_isLoading = false;
        if (self->m_unitId.empty() || !adMobSandbox(self->m_sandbox).bannerFill) {
            self->onFailedToLoad.invoke(self->m_unitId.empty() ? "no ad unit" : "no fill");
            return;
        }
        self->m_isLoaded = true;
        self->refresh();
        self->onLoaded.invoke();
    });
}

void AdMobBanner::show() {
    m_isShown = true;
    refresh();
}

void AdMobBanner::hide() {
    m_isShown = false;
    refresh();
}

void AdMobBanner::destroy() {
    if (m_isDestroyed) return;
    m_isDestroyed = true;
    m_sandbox.removeBanner(m_slot);
}

void AdMobBanner::refresh() {
    if (!m_isDestroyed) m_sandbox.setBannerVisible(m_slot, isOnScreen());
}

} // namespace engine::ads
