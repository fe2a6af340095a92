#pragma once
// Shows one of the loading screen's animated icons (the children tagged "AnimatedIcon") and
// complains every frame while more than one is left in the scene.

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LoadingAnimationSelector : public engine::Behaviour {
    SD_COMPONENT(LoadingAnimationSelector, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::vector<std::string>, names);
    SD_PROPERTY(std::int32_t, LoadedAnimationIndex) = 0;

    void update() override;
    int GetLength() const;
    /// Leaves only the chosen icon (an authoring step).
    void Finalize();
};

} // namespace game
