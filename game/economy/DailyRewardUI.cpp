/*
 * Turns a day's cell into today's, restyling its heading, moving the shared glow onto it and
 * making its contents pulse.
 */
#include "DailyRewardUI.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ScaleUpDown.h"

namespace game {


namespace {

constexpr engine::Color kTodayYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Adds the pulse only where it is missing, so marking a cell again doesn't stack a second one.
template <class T>
void pulse(const engine::Ref<T>& part) {
    if (T* c = part.get())
        if (!c->gameObject().template getComponent<ScaleUpDown>()) c->gameObject().template addComponent<ScaleUpDown>();
}

} // namespace

void DailyRewardUI::MarkAsClaim(engine::GameObject* glow) {
    if (Heading) {
        Heading->color = kTodayYellow;
        Heading->text = "Today";
    }
    if (glow) {
        glow->setActive(true);
        glow->setParent(&gameObject(), false);
        // Zeroed after the new parent is set, because the position is relative to it.
        glow->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* rect = glow->getComponent<engine::RectTransform>()) rect->anchoredPosition = {0.0f, 0.0f};
    }
    pulse(Icon);
    pulse(Name);
    pulse(Ammount);
}

} // namespace game
