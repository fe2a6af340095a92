#pragma once
// The Vungle stand-in: start-up with an application identifier, one ad cached for the app and
// kept ready for any placement, a play call, and the SDK's events. The cache fills again after
// every play and retries after a load without fill.

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine::ads {

struct VungleAdFinished {
    bool isCompletedView = false;
    bool wasCallToActionClicked = false;
};

class Vungle {
public:
    static constexpr const char* kNetwork = "Vungle";

    struct Events {
        Event<std::string> onAdStarted;
        Event<std::string, VungleAdFinished> onAdFinished;
        Event<std::string, bool> onAdPlayable;
        Event<> onInitialized;
    };
    static Events& events();

    /// Starts the SDK; an empty identifier does not start it.
    static void init(std::string appId);
    static bool isInitialized();
    static bool isAdvertAvailable(std::string_view placement);
    static void playAd(std::string_view placement);
};

} // namespace engine::ads
