#pragma once
// GuiRenderer: draws Dear ImGui draw data (the UI layer's output) into the bound framebuffer.
// Texture ids in the draw data are engine Textures (the font atlas is one too); no id means
// plain white.

#include "GpuResources.h"
#include "ShaderProgram.h"

struct ImDrawData;

namespace engine {

class GuiRenderer {
public:
    GuiRenderer() = default;
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    bool init(std::string& error);
    /// Draws into a framebuffer of `width` × `height` pixels; the draw data's display size is
    /// stretched over it, so the same data makes a screenshot at any multiple of the screen.
    void render(const ImDrawData& data, int width, int height, GpuResources& resources);

private:
    ShaderProgram m_program;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    TextureRef m_white;
};

} // namespace engine
