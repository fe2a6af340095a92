#pragma once
// The Vungle adapter: starts the SDK with the Android identifier, registers its four event
// handlers once, and tests and plays the Android placement's cached ad.

#include "AdState.h"

namespace game {

class VungleAdHandler {
public:
    static void Initialize();
    static void InitializeHandlers();
    static bool HasCachedAd();
    static void ShowVideoAd();
    static void ShowVideoAdIncentivized() {}
    static void ShowVideoAdCustomized() {}

private:
    inline static constexpr AdStateField<&AdState::vungleHandlersRegistered> s_areHandlersRegistered{};
};

} // namespace game
