#pragma once
// The graphics-quality drop-down: shows the saved level, stores and applies the chosen one.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Dropdown;
}

namespace game {

class QualitySettingsDropDown : public engine::Behaviour {
    SD_COMPONENT(QualitySettingsDropDown, engine::Behaviour)

public:
    static constexpr int kDefaultLevel = 1;

    /// The drop-down on the same object, taken on start.
    SD_PROPERTY(engine::Ref<engine::Dropdown>, Quality);

    void start() override;
    void SetInitialValue();
    void SetValue();
    void ResetToDefault();

    /// The level the engine runs at: the saved one when there is one. Called at every start of
    /// the game, before the first scene.
    static void applySavedLevel();
    /// Where the graphics are drawn on the processor, a fresh install starts at the level such a
    /// machine holds at 60 frames a second. Nothing is saved, and a saved level always wins.
    static void applySoftwareRasteriserLevel();
    static constexpr int kSoftwareRasteriserLevel = 0;

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
