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

    engine::Ref<engine::Text> Heading;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Ammount;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> Claimed; // shown on days already claimed

    /// Marks this cell as today's: yellow "Today" heading, the glow on it, a pulse on its contents.
    void MarkAsClaim(engine::GameObject* glow);
    void MarkAsAlreadyClaimed() {}
    void MarkAsToClaimInFuture() {}

    static void bindProperties(engine::PropertyTable& t) {
        t.property("Heading", &DailyRewardUI::Heading).required();
        t.property("Name", &DailyRewardUI::Name).required();
        t.property("Ammount", &DailyRewardUI::Ammount).required();
        t.property("Icon", &DailyRewardUI::Icon);
        t.property("Claimed", &DailyRewardUI::Claimed).required();
    }
};

} // namespace game
