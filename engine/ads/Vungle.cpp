#include "Vungle.h"

#include "AdSandbox.h"

namespace engine::ads {

namespace {

struct VungleState {
    Vungle::Events events;
    bool isInitialized = false;
    bool isCaching = false;
    bool isCached = false;
};

VungleState& vungleState() {
    return AdSandbox::of(Engine::current()).state<VungleState>();
}
const NetworkSandbox& vungleSandbox() {
    return AdSandbox::of(Engine::current()).network(Vungle::kNetwork);
}

void cache() {
    VungleState& s = vungleState();
    if (s.isCaching || s.isCached) return;
    s.isCaching = true;
    const double wait = vungleSandbox().loadSeconds;
    AdSandbox::of(Engine::current()).after(wait, [wait] {
        VungleState& now = vungleState();
        now.isCaching = false;
        now.isCached = vungleSandbox().fill;
        if (now.isCached) {
            now.events.onAdPlayable.invoke(std::string(), true);
        } else {
            AdSandbox::of(Engine::current()).after(wait, [] { cache(); });
        }
    });
}

} // namespace

Vungle::Events& Vungle::events() {
    return vungleState().events;
}

void Vungle::init(std::string appId) {
    VungleState& s = vungleState();
    if (appId.empty()) {
        Debug::logWarning("Vungle sandbox: no application identifier, the SDK is not started");
        return;
    }
    if (s.isInitialized) return;
    s.isInitialized = true;
    AdSandbox::of(Engine::current()).after(0.0, [] { vungleState().events.onInitialized.invoke(); });
    cache();
}

bool Vungle::isInitialized() {
    return vungleState().isInitialized;
}

bool Vungle::isAdvertAvailable(std::string_view placement) {
    const VungleState& s = vungleState();
    return s.isInitialized && s.isCached && !placement.empty();
}

void Vungle::playAd(std::string_view placementView) {
    if (!isAdvertAvailable(placementView)) {
        Debug::logWarning("Vungle sandbox: no ad cached for placement '", placementView, "'");
        return;
    }
    std::string placement(placementView);
    if (!AdSandbox::of(Engine::current()).present(kNetwork, AdKind::Video, [placement] {
            vungleState().events.onAdFinished.invoke(placement, VungleAdFinished{true, false});
            vungleState().events.onAdPlayable.invoke(placement, false);
            cache();
        }))
        return;
    vungleState().isCached = false;
    AdSandbox::of(Engine::current()).after(0.0, [placement] { vungleState().events.onAdStarted.invoke(placement); });
}

} // namespace engine::ads
