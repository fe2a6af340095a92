#pragma once
// One day's cell in the daily-reward dialogue: heading, name, amount, icon and the claimed mark.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class DailyRewardUI : public engine::Behaviour {
    SD_COMPONENT(DailyRewardUI, engine::Behaviour)

public:

    SD_PROPERTY(engine::Ref<engine::Text>, Heading, required);
    SD_PROPERTY(engine::Ref<engine::Text>, Name, required);
    SD_PROPERTY(engine::Ref<engine::Text>, Ammount, required);
    SD_PROPERTY(engine::Ref<engine::Image>, Icon);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Claimed, required); // shown on days already claimed

    /// Marks this cell as today's: yellow "Today" heading, the glow on it, a pulse on its contents.
    void MarkAsClaim(engine::GameObject* glow);
    void MarkAsAlreadyClaimed() {}
    void MarkAsToClaimInFuture() {}

};

} // namespace game
