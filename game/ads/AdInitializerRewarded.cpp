// Rewarded videos of the video-ad service's "rewardedVideo" placement. The coin variant pays
// 1000 coins for a finished video, once per video whatever the service reports afterwards.
#include "AdInitializer.h"
#include "engine/ads/VideoAds.h"
#include "engine/core/Engine.h"

#include <exception>
#include <memory>

namespace game {

using engine::Debug;
namespace ads = engine::ads;
using ads::ShowResult;

namespace {

// Shows the rewarded placement; `handle` hears its result once. False when nothing was shown.
bool showRewarded(std::function<void(ShowResult)> handle) {
    // When no video is ready, `handle` is dropped without being called; the caller learns it from
    // the returned false.
    if (!AdInitializer::CanShowUnityAdIncentivized()) return false;
    // The flag lives on the heap because the callback is stored in a copyable function object: its
    // copies share this one flag, where a plain captured bool would be separate in each copy.
    auto isReported = std::make_shared<bool>(false);
    ads::VideoAds::ShowOptions options;
    options.resultCallback = [isReported, handle = std::move(handle)](ShowResult result) {
        // The flag is set before `handle` runs, so a second report arriving while the first is
        // still being handled is ignored as well.
        if (*isReported) return;
        *isReported = true;
        handle(result);
    };
    try {
        ads::VideoAds::show(AdInitializer::kRewardedPlacement, std::move(options));
    } catch (const std::exception& e) {
        // A failure to start the video stops here as a warning and a false, so a button press does
        // not throw into the caller.
        Debug::logWarning("Rewarded video not shown: ", e.what());
        return false;
    }
    return true;
}

void logResult(ShowResult result) {
    switch (result) {
    case ShowResult::Finished:
        Debug::log("The ad was successfully shown.");
        break;
    case ShowResult::Skipped:
        Debug::log("The ad was skipped before reaching the end.");
        break;
    case ShowResult::Failed:
        Debug::logError("The ad failed to be shown.");
        break;
    }
}

} // namespace

bool AdInitializer::CanShowUnityAdIncentivized() {
    try {
        // An exception from the service counts as not ready, which makes showRewarded give up
        // before it builds any options.
        return ads::VideoAds::isReady(kRewardedPlacement);
    } catch (const std::exception& e) {
        Debug::logWarning("Unity Ads error swallowed: ", e.what());
        return false;
    }
}

void AdInitializer::ShowUnityAdIncentivizedGetCoins() {
    // The returned false is not used: with no video ready, no coins are paid and no result is
    // logged.
    showRewarded(HandleShowResultGetCoins);
}

void AdInitializer::ShowUnityAdIncentivized() {
    showRewarded(HandleShowResult);
}

void AdInitializer::ShowUnityAdIncentivized(std::function<void(bool)> callback) {
    // Calling an empty std::function throws std::bad_function_call, so a missing callback is
    // replaced by one that does nothing.
    if (!callback) callback = [](bool) {};
    const bool isShown =
        showRewarded([callback](ShowResult result) { callback(result == ShowResult::Finished); });
    // With nothing shown no result will come from the service, so the callback is answered here.
    // Skipped and Failed also arrive as false, through the comparison with Finished above.
    if (!isShown) callback(false);
}

void AdInitializer::HandleShowResultGetCoins(ShowResult result) {
    // Only a finished video pays; Skipped and Failed go straight to the log line.
    if (result == ShowResult::Finished) PurchaseCoinsVideoPlay();
    logResult(result);
}

void AdInitializer::HandleShowResult(ShowResult result) {
    logResult(result);
}

} // namespace game
