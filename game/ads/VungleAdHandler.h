#pragma once
// The Vungle adapter: starts the SDK with the Android identifier, registers its four event
// handlers once, and tests and plays the Android placement's cached ad.

#include "engine/core/ProcessStatic.h"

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
    inline static engine::ProcessStatic<bool> s_areHandlersRegistered{false};
};

} // namespace game
