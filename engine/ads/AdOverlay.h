#pragma once
// What the sandbox puts on screen, drawn with the engine's UI over everything else: the
// full-screen test ad ("Test ad", the network's name, a countdown and then a close button) and
// one strip per visible banner along the top edge. Its objects live in the scene that survives
// loads, so a test ad stays up across a scene change, as a network's own screen would.

#include "AdSandbox.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ads {

class AdOverlay {
public:
    explicit AdOverlay(Engine& engine) : m_engine(engine) {}

    static constexpr int kAdSortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;
    static constexpr const char* kAdObjectName = "TestAdOverlay";
    static constexpr const char* kBannersObjectName = "TestBanners";

    /// Puts the test ad up; `closeButton` runs when its close button is pressed.
    void show(const ShownAd& ad, std::function<void()> closeButton);
    /// Shows the close button once the ad can be closed, a countdown before.
    void update(bool isClosable, double secondsLeft);
    void hide();
    /// One strip per network, top first.
    void showBanners(const std::vector<std::string>& networks);

private:
    Engine& m_engine;
    Ref<GameObject> m_ad;
    Ref<GameObject> m_banners;
    int m_shownSecondsLeft = -1;
};

/// "Interstitial", "Video", "Rewarded video".
const char* nameOf(AdKind kind);

} // namespace engine::ads
