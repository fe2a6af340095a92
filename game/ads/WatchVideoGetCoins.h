#pragma once
// The offer of a rewarded video for coins: its UI is shown only in frames in which a video is
// ready, and its button plays one (1000 coins when the video finishes).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class WatchVideoGetCoins : public engine::Behaviour {
    SD_COMPONENT(WatchVideoGetCoins, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, UI);
    SD_PROPERTY(bool, CanShow) = false;

    void lateUpdate() override;
    void WatchVideoAndGetCoins();

    static void bindMethods(engine::MethodTable& t) {
        t.bind("WatchVideoAndGetCoins", &WatchVideoGetCoins::WatchVideoAndGetCoins);
    }
    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
