#pragma once
// The pre-game selection screen: timed or free mode, two pages of ramp buttons, the settings
// panel, and the way into the gameplay scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MySelectionScreenManager : public engine::Behaviour {
    SD_COMPONENT(MySelectionScreenManager, engine::Behaviour)

public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    SD_PROPERTY(ObjectRef, BlackOut);
    SD_PROPERTY(ObjectRef, SettingPanel);
    SD_PROPERTY(ObjectRef, ModeSelection);
    SD_PROPERTY(ObjectRef, RampSelection);
    SD_PROPERTY(ObjectRef, Button_1);
    SD_PROPERTY(ObjectRef, Button_2);

    void start() override;
    void modeSelection(int modeSelection);
    void rampSelection(int rampSelection);
    void PlayClick();
    void NextClick();
    void BackClick();
    void SettingsClick();
    void BackFromSettingsClicked();
    // Easily confused with NextClick() and BackClick(): these two turn the ramp pages, while
    // NextClick() loads the scene and BackClick() hides the ramp panel.
    void NextClicked();
    void BackClicked();

    static void bindMethods(engine::MethodTable& t);

private:
    void showBlackOut();
};

} // namespace game
