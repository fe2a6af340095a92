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
    std::int32_t sLevelNo = 0;
    std::int32_t TotalLevels = 10;
    engine::Ref<engine::GameObject> LevelButtonsParent;
    std::vector<engine::Ref<engine::GameObject>> LevelButtons;
    std::int32_t UnlockedLevelsCount = 0;
    std::vector<engine::Ref<engine::GameObject>> LevelButtonStyleParents;
    std::int32_t SelectedLevelButtonStyle = 0;
    bool NotUsed = true;

    void start() override;

    void LevelDidSelected(int n);
    void NextButtonPressed();
    void BackButtonPress();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
