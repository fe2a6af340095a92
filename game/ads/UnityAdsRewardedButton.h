#pragma once
// A test button drawn by the immediate-mode GUI: "Show Ad" while the video-ad service has a video
// ready for zoneId ("Waiting..." before), and pressing it plays a rewarded video.

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace game {

class UnityAdsRewardedButton : public engine::Behaviour {
    SD_COMPONENT(UnityAdsRewardedButton, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::string, zoneId);
    SD_PROPERTY(std::int32_t, rewardQty) = 250;

    void onGUI() override;
};

} // namespace game
