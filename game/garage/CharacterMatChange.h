#pragma once
// The walking character's colour: one of five textures on the character's shared material,
// remembered between runs.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

#include <cstdint>

namespace game {

class CharacterMatChange : public engine::Behaviour {
    SD_COMPONENT(CharacterMatChange, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, CharacterChangeScree);
    SD_PROPERTY(std::int32_t, selectedCharColor) = 0;
    engine::MaterialRef original_mat;
    engine::TextureRef tex1, tex2, tex3, tex4, tex5;

    void start() override;
    void CharacterChangeClicked();
    void ChangeMat(int Mat);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
