#include "VideoAds.h"

#include "AdSandbox.h"

#include <map>

namespace engine::ads {

namespace {

struct Placement {
    bool isLoading = false;
    bool isReady = false;
};

struct VideoAdsState {
    bool isInitialized = false;
    std::map<std::string, Placement, std::less<>> placements;
};

VideoAdsState& videoAdsState() {
    return AdSandbox::of(Engine::current()).state<VideoAdsState>();
}
const NetworkSandbox& videoAdsSandbox() {
    return AdSandbox::of(Engine::current()).network(VideoAds::kNetwork);
}

std::string_view placementName(std::string_view placement) {
    return placement.empty() ? std::string_view(VideoAds::kDefaultPlacement) : placement;
}

// A placement fills again after every video, and retries after a load without fill.
void load(const std::string& name) {
    Placement& placement = videoAdsState().placements[name];
    if (placement.isLoading || placement.isReady) return;
    placement.isLoading = true;
    const double wait = videoAdsSandbox().loadSeconds;
    AdSandbox::of(Engine::current()).after(wait, [name, wait] {
        Placement& now = videoAdsState().placements[name];
        now.isLoading = false;
        now.isReady = videoAdsSandbox().fill;
        if (!now.isReady) AdSandbox::of(Engine::current()).after(wait, [name] { load(name); });
    });
}

} // namespace

void VideoAds::initialize(std::string gameId, bool) {
    VideoAdsState& s = videoAdsState();
    if (gameId.empty()) {
        Debug::logWarning("Video ads sandbox: no game identifier, the service is not started");
        return;
    }
    if (s.isInitialized) return;
    s.isInitialized = true;
    Debug::log("Video ads sandbox: initialised for game ", gameId);
    load(kDefaultPlacement);
    load(kRewardedPlacement);
}

bool VideoAds::isInitialized() {
    return videoAdsState().isInitialized;
}

bool VideoAds::isReady(std::string_view placement) {
    VideoAdsState& s = videoAdsState();
    if (!s.isInitialized) return false;
    auto it = s.placements.find(placementName(placement));
    return it != s.placements.end() && it->second.isReady;
}

void VideoAds::show(std::string_view placement, ShowOptions options) {
    VideoAdsState& s = videoAdsState();
    const std::string name(placementName(placement));
    if (!s.isInitialized) throw AdServiceError("the video-ad service has not been started");
    auto it = s.placements.find(name);
    if (it == s.placements.end() || !it->second.isReady)
        throw AdServiceError("placement '" + name + "' has no video ready");

    AdSandbox& sandbox = AdSandbox::of(Engine::current());
    const bool isRewarded = name == kRewardedPlacement;
    const ShowResult outcome = isRewarded ? videoAdsSandbox().rewarded : ShowResult::Finished;
    auto callback = std::move(options.resultCallback);
    auto report = [callback](ShowResult result) {
        if (callback) deliver("a video result callback", [&] { callback(result); });
    };

    if (outcome == ShowResult::Failed) {
        // The video never plays; the placement stays as it was.
        sandbox.after(0.0, [report] { report(ShowResult::Failed); });
        return;
    }
    if (!sandbox.present(kNetwork, isRewarded ? AdKind::Rewarded : AdKind::Video, [report, outcome, name] {
            report(outcome);
            load(name);
        })) {
        sandbox.after(0.0, [report] { report(ShowResult::Failed); });
        return;
    }
    it->second.isReady = false;
}

} // namespace engine::ads
