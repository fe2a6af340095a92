#pragma once
// One level button of the level-selection screen: locked (not pressable, lock shown) or unlocked.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class LevelSelectionButton : public engine::Behaviour {
    SD_COMPONENT(LevelSelectionButton, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, Lock, required);
    /// The button's label; the scene sets it, this behaviour leaves it alone.
    SD_PROPERTY(engine::Ref<engine::Text>, t);

    void LockButton();
    void UnlockButton();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);

private:
    void setPressable(bool isPressable);
};

} // namespace game
