#include "RandomCardGiftGenerator.h"

#include "engine/core/Engine.h"
#include "game/state/LevelProgress.h"
#include "game/state/PrefKeys.h"

#include <algorithm>

namespace game {

using engine::Debug;
namespace keys = state::keys;

SD_PROPERTY_TABLE(RandomCardGiftGenerator)

void RandomCardGiftGenerator::bindMethods(engine::MethodTable& t) {
    t.bind("GiveRandomGiftWithSelectedLevel", &RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel);
    t.bind("GiveRandomGiftFromTier", &RandomCardGiftGenerator::GiveRandomGiftFromTier);
    t.bind("GiftMessage", &RandomCardGiftGenerator::GiftMessage);
}


void RandomCardGiftGenerator::start() {
    if (DoneButton) DoneButton->setActive(false);
    // A text found by this name replaces the one set in the scene; if none is found, the bound one
    // stays.
    if (engine::GameObject* result = engine::GameObject::find("RandomCardResult"))
        if (auto* text = result->getComponent<engine::Text>()) CardResultShowText = engine::Ref<engine::Text>(text);
}

int RandomCardGiftGenerator::tierForLevel(int level, int totalLevels, int tierCount) {
    if (tierCount <= 0) return 0;
    // Computed in floats in this order, as the tiers were tuned with it (9 of 10 with 4 tiers: 3.6 → 3).
    const float share = totalLevels > 0 ? static_cast<float>(level) / static_cast<float>(totalLevels) : 0.0f;
    const float tier = share * static_cast<float>(tierCount);
    // A level past the last, or a missing level count, still draws from a tier that exists.
    if (!(tier >= 0.0f)) return 0;
    // The inner limit keeps the float small enough to convert, as casting one outside the range of
    // int is undefined. The outer one holds the top level in the last tier: 10 of 10 with 4 tiers
    // gives 4.0, then 3.
    return std::min(static_cast<int>(std::min(tier, static_cast<float>(tierCount))), tierCount - 1);
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
    const int level = keys::SelectedLevel.get();
    const int totalLevels = state::totalLevels();
    Debug::log("Selected Tier is ", level, "  Tier ", totalLevels);
    GiveRandomGiftFromTier(tierForLevel(level, totalLevels, GetTotalTiersCount()));
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int t) {
    Debug::log("Tier ", t);
    // Checked here too, since this method is bound and can be called with its own index. With no
    // tiers at all, tierForLevel gives 0, which is turned away here before the cards are hidden.
    if (t < 0 || t >= GetTotalTiersCount()) {
        Debug::logWarning("Card gift: no tier ", t, " (", GetTotalTiersCount(), " tiers)");
        return;
    }
    const std::string text = Tiers[static_cast<std::size_t>(t)].GiveRandomGift();
    if (CardResultShowText) CardResultShowText->text = text;
    // Hiding the cards keeps a second one from being pressed for another gift.
    if (HideButtonsOnGiftGive)
        for (const auto& card : Buttons)
            if (card) card->setActive(false);
    Debug::log("Gift Message 1");
    if (DoneButton) DoneButton->setActive(true);
}

void RandomCardGiftGenerator::GiftMessage() {
    Debug::log("Gift Message 2");
    // The receiver is optional twice over: the object may be unset, and it need not handle the
    // message.
    if (ObjectToRecieveMessageAfterGiftRecieve)
        ObjectToRecieveMessageAfterGiftRecieve->sendMessage(Message, {}, engine::SendMessageOptions::DontRequireReceiver);
}

} // namespace game
