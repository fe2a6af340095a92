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

    bool init(std::string& error, ProgramCache* programs = nullptr);
    /// Draws into a framebuffer of `width` × `height` pixels; the draw data's display size is
    /// stretched over it, so the same data makes a screenshot at any multiple of the screen.
    void render(const ImDrawData& data, int width, int height, GpuResources& resources);
    /// Covers the bound framebuffer of `width` × `height` pixels with `texture` (an OpenGL
    /// texture), filtered as the texture says, replacing what was there. The renderer scales its
    /// smaller 3D view up this way: through the UI's program, the software rasteriser needs no
    /// programs of its own for the copy.
    void drawFullScreen(unsigned texture, int width, int height);

private:
    ShaderProgram m_program;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    TextureRef m_white;
};

} // namespace engine
