/*
 * Connects the game to the Vungle video service: Initialize starts the SDK and attaches listeners
 * that only write to the log. HasCachedAd and ShowVideoAd then work on one placement taken from
 * ORVASettings, so the settings must hold the final identifiers before these calls.
 */
#include "VungleAdHandler.h"

#include "ORVASettings.h"
#include "engine/ads/Vungle.h"
#include "engine/core/Engine.h"

namespace game {

using engine::Debug;
namespace ads = engine::ads;

namespace {
const char* yesNo(bool value) {
    return value ? "True" : "False";
}
} // namespace

void VungleAdHandler::Initialize() {
    Debug::log("Register Vungle Android ID  With ", ORVASettings::getVUNGLE_APP_ID_ANDROID());
    Debug::log("Register Vungle iOS ID  With ", ORVASettings::getVUNGLE_APP_ID_IOS());
    ads::Vungle::init(ORVASettings::getVUNGLE_APP_ID_ANDROID());
    InitializeHandlers();
}

void VungleAdHandler::InitializeHandlers() {
    // A second Initialize calls init again but adds no listeners; otherwise every event would be
    // logged twice.
    if (s_areHandlersRegistered) return;
    s_areHandlersRegistered = true;
    auto& events = ads::Vungle::events();
    // The listeners capture nothing, so they depend on no object's lifetime.
    events.onAdStarted.addListener([](std::string placement) {
        // The game is not paused behind a video.
        Debug::log("Ad ", placement, " is starting!  Pause your game  animation or sound here.");
    });
    events.onAdFinished.addListener([](std::string placement, ads::VungleAdFinished result) {
        Debug::log("Ad finixxxshed - placementID ", placement,
                   ", was call to action clicked:", yesNo(result.wasCallToActionClicked),
                   ", is completed view:", yesNo(result.isCompletedView));
    });
    events.onAdPlayable.addListener([](std::string placement, bool playable) {
        Debug::log("Ad's playable state has been changed! placementID ", placement,
                   ". Now: ", yesNo(playable));
    });
    events.onInitialized.addListener([] { Debug::log("SDK initialized"); });
}

bool VungleAdHandler::HasCachedAd() {
    Debug::log("Testing Cached Ad With Placement Reference Android ID: ",
               ORVASettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID());
    Debug::log("Testing Cached Ad With Placement Reference iOS ID: ",
               ORVASettings::getVUNGLE_PLACEMENT_REFERENCE_ID_IOS());
    // Asks about the same placement that ShowVideoAd plays, so the answer holds for that video.
    return ads::Vungle::isAdvertAvailable(ORVASettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID());
}

void VungleAdHandler::ShowVideoAd() {
    // Doesn't check availability itself; HasCachedAd is the separate question for that.
    ads::Vungle::playAd(ORVASettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID());
}

} // namespace game
