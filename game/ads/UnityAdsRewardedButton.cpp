#include "UnityAdsRewardedButton.h"

#include "AdInitializer.h"
#include "engine/ads/VideoAds.h"
#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace game {

SD_PROPERTY_TABLE(UnityAdsRewardedButton)

void UnityAdsRewardedButton::onGUI() {
    // An empty zone asks for the service's default placement; the video played is always the
    // rewarded one.
    const bool isReady = engine::ads::VideoAds::isReady(zoneId);
    if (engine::Gui::button({10.0f, 10.0f, 250.0f, 200.0f}, isReady ? "Show Ad" : "Waiting...")) {
        AdInitializer::ShowUnityAdIncentivized([](bool isFinished) {
            if (isFinished) engine::Debug::log("Incentivize User");
        });
    }
}

} // namespace game
