#pragma once
// The card-gift screen after a completed level: the player picks a face-down card and gets a gift
// from the tier of the level's position in the game (early levels the first tier, late levels the
// last). The done button then tells the receiver, by a named message, that the gift was given.

#include "RandomCardTier.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class RandomCardGiftGenerator : public engine::Behaviour {
    SD_COMPONENT(RandomCardGiftGenerator, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::Text>, CardResultShowText);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, Buttons, required); // the cards
    SD_PROPERTY(bool, HideButtonsOnGiftGive) = true;
    SD_PROPERTY(std::vector<RandomCardTier>, Tiers); // from the first levels to the last
    SD_PROPERTY(engine::Ref<engine::GameObject>, ObjectToRecieveMessageAfterGiftRecieve, required);
    SD_PROPERTY(std::string, Message);
    SD_PROPERTY(engine::Ref<engine::GameObject>, DoneButton);

    void start() override;

    void GiveRandomGiftWithSelectedLevel();
    void GiveRandomGiftFromTier(int t);
    void GiftMessage();
    int GetTotalTiersCount() const { return static_cast<int>(Tiers.size()); }

    /// The tier of level `level` of `totalLevels` among `tierCount` tiers.
    static int tierForLevel(int level, int totalLevels, int tierCount);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
