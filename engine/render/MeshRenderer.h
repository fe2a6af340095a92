#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform.

#include "Material.h"
#include "Mesh.h"
#include "engine/core/Component.h"

namespace engine {

class MeshRenderer : public Component {
    SD_COMPONENT(MeshRenderer, Component)

public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef shape, MaterialRef look) : mesh(std::move(shape)), material(std::move(look)) {}

    MeshRef mesh;
    MaterialRef material;
    SD_PROPERTY(bool, castShadows) = true;
    SD_PROPERTY(bool, receiveShadows) = true;
};

} // namespace engine
