/*
 * Declares a behaviour that takes its scene objects through bindProperties() and is driven by
 * buttons through the names in bindMethods(). The object references are its whole state: choices
 * are stored elsewhere, and the page shown is simply the one whose object is active.
 */
#pragma once
// The pre-game selection screen: timed or free mode, two pages of ramp buttons, the settings
// panel, and the way into the gameplay scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MySelectionScreenManager : public engine::Behaviour {
    SD_COMPONENT(MySelectionScreenManager, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t) {
        t.property("BlackOut", &MySelectionScreenManager::BlackOut);
        t.property("SettingPanel", &MySelectionScreenManager::SettingPanel);
        t.property("ModeSelection", &MySelectionScreenManager::ModeSelection);
        t.property("RampSelection", &MySelectionScreenManager::RampSelection);
        t.property("Button_1", &MySelectionScreenManager::Button_1);
        t.property("Button_2", &MySelectionScreenManager::Button_2);
    }

    using ObjectRef = engine::Ref<engine::GameObject>;

    // Any of these references may be empty; the handlers test them before switching the object.
    ObjectRef BlackOut;
    ObjectRef SettingPanel;
    ObjectRef ModeSelection;
    ObjectRef RampSelection;
    // The two ramp pages, shown one at a time: page 1 is Button_1 and page 2 is Button_2.
    ObjectRef Button_1;
    ObjectRef Button_2;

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
