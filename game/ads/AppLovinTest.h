#pragma once
// Test-scene buttons for AppLovin alone: start, preload, ask, show, show the rewarded one.

#include "engine/core/Component.h"

namespace game {

class AppLovinTest : public engine::Behaviour {
    SD_COMPONENT(AppLovinTest, engine::Behaviour)

public:
    void InitializeAppLovin();
    void PreLoadInterstitial();
    void HasInterstetial();
    void ShowInterstetial();
    void ShowRewardedInterstetial();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
