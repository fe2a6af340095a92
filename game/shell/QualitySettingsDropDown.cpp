#include "QualitySettingsDropDown.h"

#include "game/state/PrefKeys.h"

#include "engine/core/Engine.h"
#include "engine/ui/Dropdown.h"

namespace game {

namespace keys = state::keys;

SD_PROPERTY_TABLE(QualitySettingsDropDown)

void QualitySettingsDropDown::bindMethods(engine::MethodTable& t) {
    t.bind("SetInitialValue", &QualitySettingsDropDown::SetInitialValue);
    t.bind("SetValue", &QualitySettingsDropDown::SetValue);
    t.bind("ResetToDefault", &QualitySettingsDropDown::ResetToDefault);
}

void QualitySettingsDropDown::applySavedLevel() {
    if (!keys::QualityLevel.isPresent()) return;
    engine::app().setQualityLevel(keys::QualityLevel.get());
    engine::Debug::log("Graphics quality level ", engine::app().qualityLevel(), " from the saved preferences");
}

void QualitySettingsDropDown::applySoftwareRasteriserLevel() {
    if (keys::QualityLevel.isPresent()) return;
    engine::app().setQualityLevel(kSoftwareRasteriserLevel);
    engine::Debug::log("Graphics quality level ", engine::app().qualityLevel(),
                       " to start with: the graphics are drawn on the processor");
}

void QualitySettingsDropDown::start() {
    Quality = gameObject().getComponent<engine::Dropdown>();
    SetInitialValue();
}

void QualitySettingsDropDown::SetInitialValue() {
    if (!Quality) return;
    // Before the player has chosen, the drop-down shows the level the game runs at: showing the
    // lowest level would drop the graphics to it the moment the settings open.
    const int level = keys::QualityLevel.isPresent() ? keys::QualityLevel.get() : engine::app().qualityLevel();
    Quality->setValueWithoutNotify(level);
    SetValue();
}

void QualitySettingsDropDown::SetValue() {
    if (!Quality) return;
    keys::QualityLevel.set(Quality->value());
    // The whole level, anti-aliasing included: the renderer reads it at its next frame.
    engine::app().setQualityLevel(Quality->value());
}

void QualitySettingsDropDown::ResetToDefault() {
    if (!Quality) return;
    Quality->setValueWithoutNotify(kDefaultLevel);
    SetValue();
}

} // namespace game
