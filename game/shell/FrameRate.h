#pragma once
// A scene's frame pacing: vertical sync and the target frame rate, set when the scene starts.

#include "game/state/ORVAGameplaySettings.h"

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class FrameRate : public engine::Behaviour {
    SD_COMPONENT(FrameRate, engine::Behaviour)

public:
    SD_PROPERTY(vSyncCountType, vSync) = vSyncCountType::DontvSync;
    SD_PROPERTY(std::int32_t, TargetFrameRate) = 60;

    void start() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
