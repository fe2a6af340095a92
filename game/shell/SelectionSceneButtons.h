#pragma once
// The level-selection screen: shows the configured style of level buttons, locks those beyond the
// saved progress, and hands the chosen level to the gameplay scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace game {

class SelectionSceneButtons : public engine::Behaviour {
    SD_COMPONENT(SelectionSceneButtons, engine::Behaviour)

public:
    SD_PROPERTY(std::int32_t, sLevelNo) = 0;
    SD_PROPERTY(std::int32_t, TotalLevels) = 10;
    SD_PROPERTY(engine::Ref<engine::GameObject>, LevelButtonsParent);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, LevelButtons);
    SD_PROPERTY(std::int32_t, UnlockedLevelsCount) = 0;
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, LevelButtonStyleParents, required);
    SD_PROPERTY(std::int32_t, SelectedLevelButtonStyle) = 0;
    SD_PROPERTY(bool, NotUsed) = true;

    void start() override;

    void LevelDidSelected(int n);
    void NextButtonPressed();
    void BackButtonPress();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
