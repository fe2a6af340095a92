#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform.

#include "Material.h"
#include "Mesh.h"
#include "engine/core/Component.h"

namespace engine {

class MeshRenderer : public Component {
    SD_COMPONENT(MeshRenderer, Component)

public:
    static void bindProperties(PropertyTable& t) {
        t.property("castShadows", &MeshRenderer::castShadows);
        t.property("receiveShadows", &MeshRenderer::receiveShadows);
    }

    MeshRenderer() = default;
    MeshRenderer(MeshRef shape, MaterialRef look) : mesh(std::move(shape)), material(std::move(look)) {}

    MeshRef mesh;
    MaterialRef material;
    bool castShadows = true;
    bool receiveShadows = true;
};

} // namespace engine
