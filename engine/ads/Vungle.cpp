/*
 * Simulates an ad SDK with a single cached ad that serves every named placement. init() starts the
 * caching, cache() repeats itself on a timer until it gets a fill, and playAd() uses up the ad and
 * caches the next one when the video closes. Progress is told through the events, which live with
 * the flags in the current AdSandbox's state.
 */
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

VungleState& state() {
    return AdSandbox::current().state<VungleState>();
}
const NetworkSandbox& sandboxOf() {
    return AdSandbox::current().network(Vungle::kNetwork);
}

void cache() {
    VungleState& s = state();
    if (s.isCaching || s.isCached) return;
    s.isCaching = true;
    const double wait = sandboxOf().loadSeconds;
    AdSandbox::current().after(wait, [wait] {
        VungleState& now = state();
        now.isCaching = false;
        now.isCached = sandboxOf().fill;
        if (now.isCached) {
            // The placement name is empty because the cached ad belongs to no placement in
            // particular.
            now.events.onAdPlayable.invoke(std::string(), true);
        } else {
            AdSandbox::current().after(wait, [] { cache(); });
        }
    });
}

} // namespace

Vungle::Events& Vungle::events() {
    return state().events;
}

void Vungle::init(std::string appId) {
    VungleState& s = state();
    if (appId.empty()) {
        Debug::logWarning("Vungle sandbox: no application identifier, the SDK is not started");
        return;
    }
    if (s.isInitialized) return;
    s.isInitialized = true;
    // Handed to the sandbox's timer rather than raised inside init().
    AdSandbox::current().after(0.0, [] { state().events.onInitialized.invoke(); });
    cache();
}

bool Vungle::isInitialized() {
    return state().isInitialized;
}

bool Vungle::isAdvertAvailable(std::string_view placement) {
    const VungleState& s = state();
    return s.isInitialized && s.isCached && !placement.empty();
}

void Vungle::playAd(std::string_view placementView) {
    if (!isAdvertAvailable(placementView)) {
        Debug::logWarning("Vungle sandbox: no ad cached for placement '", placementView, "'");
        return;
    }
    // An owned copy, since the callbacks below run after the caller's view may have ended.
    std::string placement(placementView);
    if (!AdSandbox::current().present(kNetwork, AdKind::Video, [placement] {
            state().events.onAdFinished.invoke(placement, VungleAdFinished{true, false});
            // Raised before cache(), so listeners hear that the old ad is gone before a new one is
            // announced.
            state().events.onAdPlayable.invoke(placement, false);
            cache();
        }))
        return;
    // Must be false by the time the video closes, or cache() would return early and no new ad
    // would load.
    state().isCached = false;
    AdSandbox::current().after(0.0, [placement] { state().events.onAdStarted.invoke(placement); });
}

} // namespace engine::ads
