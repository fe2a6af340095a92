#pragma once
// The stand-in of the engine's own video-ad service: a game identifier, placements that load by
// themselves once the service has started ("video", the default, and "rewardedVideo"), a
// readiness test and a show that reports how the video ended. Showing what is not ready, or
// before the service has started, raises AdServiceError, as the service does.

#include "ShowResult.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::ads {

class AdServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VideoAds {
public:
    static constexpr const char* kNetwork = "UnityAds";
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    struct ShowOptions {
        /// Called once, in a later frame, with how the video ended.
        std::function<void(ShowResult)> resultCallback;
    };

    /// Starts the service; an empty game identifier does not start it.
    static void initialize(std::string gameId, bool testMode = true);
    static bool isInitialized();
    /// Whether `placement` (empty: the default one) has a video ready.
    static bool isReady(std::string_view placement = {});
    /// Shows the placement's video. The rewarded placement ends as the sandbox says; a failed
    /// video never reaches the screen.
    static void show(std::string_view placement = {}, ShowOptions options = {});
};

} // namespace engine::ads
